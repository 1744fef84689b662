#pragma once
#include <functional>
#include <string>

#include "cloudsave/CloudSave_Screen.h"

// The message box of the cloud screens: a text with OK and Cancel, or Close alone.
class CloudSave_Screen_Message : public CloudSave_ShownScreen {
 public:
  std::string message;
  bool okCancel = false;
  bool warning = false;
  engine::Ref<CloudSave_Screen> backToScreen;
  std::function<void(bool)> resultCallback;

  void Init(const std::string& text, bool okcancel, bool warn, CloudSave_Screen* backTo,
            std::function<void(bool)> callback);
  void OnClickOK();
  void OnClickClose() { OnClickOK(); }
  void OnClickCancel();

  static void Describe(engine::TypeBuilder<CloudSave_Screen_Message>& t);
};
