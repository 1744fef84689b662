#pragma once
#include <string>

#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_ChangePassword.h"
#include "engine/render/TextMesh.h"
#include "toolkit/MUI_InputText.h"

// The change-password screen: the old password (the server checks it), the new one
// twice. After a change, a second one waits for the screen to be shown again.
class CloudSave_Screen_ChangePassword : public CloudSave_ShownScreen {
 public:
  engine::Ref<engine::TextMesh> emailText;
  engine::Ref<MUI_InputText> oldPasswordField, newPasswordField, repeatNewPasswordField;
  engine::Ref<CloudSave_Checkbox> toggleShowOldPassword, toggleShowNewPassword,
      toggleShowRepeatPassword;
  engine::Ref<CloudSave_ServerCoroutine_ChangePassword> runningCoroutine;
  std::string newPassword;
  bool passwordChanged = false;

  void ActivateScreen() override;
  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;

  void OnClickBack();
  void OnClickChangePassword();
  void OnSwitchShowOldPassword(bool on) { OnSwitchShowPassword(on); }
  void OnSwitchShowNewPassword(bool on) { OnSwitchShowPassword(on); }
  void OnSwitchShowRepeatPassword(bool on) { OnSwitchShowPassword(on); }
  void OnSwitchShowPassword(bool on);

  static void Describe(engine::TypeBuilder<CloudSave_Screen_ChangePassword>& t);
};
