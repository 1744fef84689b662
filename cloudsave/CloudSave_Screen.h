#pragma once
#include <initializer_list>
#include <string>

#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_CoroutineCallback.h"
#include "cloudsave/CloudSave_InfoMessage.h"
#include "cloudsave/CloudSave_ScreenHost.h"
#include "engine/core/Component.h"
#include "toolkit/MUI_InputText.h"

// Base of the cloud screens: one object per screen in the cloud scene, shown one at a time
// by the controller, with an info line for request messages and input errors.
class CloudSave_Screen : public engine::Component, public CloudSave_CoroutineCallback {
 public:
  engine::Ref<CloudSave_InfoMessage> infoMessage;

  virtual void ActivateScreen() {}
  virtual void DeactivateScreen() {}
  void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
  void OnEndCoroutine(CloudSave_ServerCoroutine*) override {}
  void InfoMessage(const std::string& strMsg, bool warning) override;
  void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;
  virtual void SetInfoMessageText(const std::string& strMsg, bool warning);
  void ClearInfoMessage() { SetInfoMessageText("", false); }
  static std::string TranslateText(const std::string& msg);
  // A message that may hold an error tag, as the player reads it.
  static std::string TranslateTextWithErrorParse(const std::string& msg);

  // "tCloudPasswordTooShortMessage" with the shortest length in place of "%d" and "{0}".
  static std::string PasswordTooShortMessage();
  // Characters (not bytes) of a typed text.
  static size_t Length(const std::string& text);

  // Show-password switches all take `on`; the fields show their text in clear when on.
  static void ShowPasswords(std::initializer_list<CloudSave_Checkbox*> switches,
                            std::initializer_list<MUI_InputText*> fields, bool on);

  // The one who shows the screens (the cloud controller), or none.
  static CloudSave_ScreenHost* Host() { return CloudSave_ScreenHost::current; }
  // A request the screen does not own: logged, and to be ignored.
  bool IsForeign(CloudSave_ServerCoroutine* request, CloudSave_ServerCoroutine* own) const;

  // At its first frame an info line without text is hidden.
  void Start() override;
  static void Describe(engine::TypeBuilder<CloudSave_Screen>& t);
};

// Screens that show and hide their object on activation; the screens with requests also
// clear their info line when shown.
class CloudSave_ShownScreen : public CloudSave_Screen {
 public:
  void ActivateScreen() override { gameObject()->SetActive(true); }
  void DeactivateScreen() override { gameObject()->SetActive(false); }
};
