/*
 * Declares a screen that sends one deletion request with the typed password and tells the host
 * when it succeeds.
 */
#pragma once
#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_DeleteAccount.h"
#include "toolkit/MUI_InputText.h"

// The delete-account screen: the account goes once its password is typed again.
class CloudSave_Screen_DeleteAccount : public CloudSave_ShownScreen {
 public:
  engine::Ref<MUI_InputText> passwordField;
  engine::Ref<CloudSave_Checkbox> toggleShowPassword;
  // Set from the click until the request ends or the screen hides; while set, it blocks another
  // click and marks which callbacks belong here.
  engine::Ref<CloudSave_ServerCoroutine_DeleteAccount> runningCoroutine;

  void ActivateScreen() override;
  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;

  void OnClickBack();
  void OnClickDelete();
  void OnSwitchShowPassword(bool on);

  static void Describe(engine::TypeBuilder<CloudSave_Screen_DeleteAccount>& t);
};
