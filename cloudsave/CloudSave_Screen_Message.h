#pragma once
#include <functional>
#include <string>

#include "cloudsave/CloudSave_Screen.h"
#include "engine/render/TextMesh.h"

// The message box of the cloud screens: a text with OK and Cancel, or Close alone, and a
// warning mark. Closing it returns to a screen and tells the callback the answer.
class CloudSave_Screen_Message : public CloudSave_ShownScreen {
 public:
  engine::Ref<engine::TextMesh> messageText;
  engine::Ref<engine::GameObject> textWarning;
  engine::Ref<engine::GameObject> buttonOK, buttonCancel, buttonClose;
  engine::Ref<CloudSave_Screen> backToScreen;
  std::function<void(bool)> resultCallback;

  void Init(const std::string& text, bool okcancel, bool warning, CloudSave_Screen* backTo,
            std::function<void(bool)> callback);
  void OnClickOK() { Close(true); }
  void OnClickClose() { Close(true); }
  void OnClickCancel() { Close(false); }

  static void Describe(engine::TypeBuilder<CloudSave_Screen_Message>& t);

 private:
  void Close(bool result);
};
