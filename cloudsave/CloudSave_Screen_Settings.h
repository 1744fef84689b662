#pragma once
#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_SetNewsletter.h"

// The cloud settings: the newsletter switch and the account actions. The switch shows
// what the server holds: a change the server refused is taken back.
class CloudSave_Screen_Settings : public CloudSave_ShownScreen {
 public:
  engine::Ref<CloudSave_Checkbox> newsletterToggle;
  engine::Ref<CloudSave_ServerCoroutine_SetNewsletter> runningCoroutine;

  void ActivateScreen() override;
  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;

  void OnClickBack();
  void OnClickChangePassword();
  void OnClickResetPassword();
  void OnClickDeleteAccount();
  void OnSwitchNewsletter(bool signedUp);

  static void Describe(engine::TypeBuilder<CloudSave_Screen_Settings>& t);

 private:
  bool newsletterBefore_ = false;
};
