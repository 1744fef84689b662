#pragma once
#include <string>

#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_SendResetPassword.h"
#include "toolkit/MUI_InputText.h"

// The reset-password screen: sends the mail that resets the password, once per showing.
// Back returns to the settings or to the login screen.
class CloudSave_Screen_ResetPassword : public CloudSave_ShownScreen {
 public:
  engine::Ref<MUI_InputText> emailField;
  engine::Ref<CloudSave_ServerCoroutine_SendResetPassword> runningCoroutine;
  std::string email;
  bool passwordSend = false;
  bool backToSettings = false;

  void Init(bool toSettings) { backToSettings = toSettings; }

  void ActivateScreen() override;
  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;

  void OnClickBack();
  void OnClickResetPassword();

  static void Describe(engine::TypeBuilder<CloudSave_Screen_ResetPassword>& t);
};
