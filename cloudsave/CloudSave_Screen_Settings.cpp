/*
 * Handles the newsletter switch and passes the account actions on to the host. A switch change is
 * written to the session at once and then sent; OnEndCoroutine puts the old value back if the
 * request fails. newsletterBefore_ carries that old value from the click to the end of the
 * request.
 */
#include "cloudsave/CloudSave_Screen_Settings.h"

#include "cloudsave/CloudSave_UserSession.h"
#include "engine/core/Reflection.h"

using namespace engine;
using S = CloudSave_UserSession;

void CloudSave_Screen_Settings::ActivateScreen() {
  CloudSave_ShownScreen::ActivateScreen();
  ClearInfoMessage();
  if (auto* t = newsletterToggle.Get()) t->SetChecked(S::newsletter_agree);
}

void CloudSave_Screen_Settings::DeactivateScreen() {
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

void CloudSave_Screen_Settings::OnSwitchNewsletter(bool signedUp) {
  // One change at a time: a click during a request is undone on the switch, which goes back to the
  // choice being sent. This also protects newsletterBefore_ from being overwritten before the
  // first request has ended.
  if (runningCoroutine) {
    if (auto* t = newsletterToggle.Get()) t->SetChecked(S::newsletter_agree);
    return;
  }
  // Must be saved before the next line replaces it. Switching from false to true keeps false here,
  // and a failed request brings both the session and the switch back to false.
  newsletterBefore_ = S::newsletter_agree;
  S::newsletter_agree = signedUp;
  auto* request =
      static_cast<CloudSave_ServerCoroutine_SetNewsletter*>(CloudSave_ServerCoroutine::Create(
          CloudSave_ServerCoroutine::CoroutineType::SetNewsletter, this));
  request->InitParams(signedUp);
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

void CloudSave_Screen_Settings::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  ClearInfoMessage();
}

void CloudSave_Screen_Settings::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  // A null request is the end of one that was cut, so there is no result to read.
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  // The server keeps the old choice: so do the session and the switch (its warning
  // stays on the info line).
  if (!request->GetResult()) {
    S::newsletter_agree = newsletterBefore_;
    if (auto* t = newsletterToggle.Get()) t->SetChecked(newsletterBefore_);
  }
  // Cleared only after the result was read, and from here the switch accepts a new change.
  runningCoroutine = nullptr;
  request->Destroy();
}

void CloudSave_Screen_Settings::OnClickBack() {
  if (auto* h = Host()) h->On_SettingsScreen_Back();
}
void CloudSave_Screen_Settings::OnClickChangePassword() {
  if (auto* h = Host()) h->On_SettingsScreen_ChangePassword();
}
void CloudSave_Screen_Settings::OnClickResetPassword() {
  if (auto* h = Host()) h->On_SettingsScreen_ResetPassword();
}
void CloudSave_Screen_Settings::OnClickDeleteAccount() {
  if (auto* h = Host()) h->On_SettingsScreen_DeleteAccount();
}

void CloudSave_Screen_Settings::Describe(TypeBuilder<CloudSave_Screen_Settings>& t) {
  t.Field("newsletterToggle", &CloudSave_Screen_Settings::newsletterToggle)
      .Message("OnClickBack", &CloudSave_Screen_Settings::OnClickBack)
      .Message("OnClickChangePassword", &CloudSave_Screen_Settings::OnClickChangePassword)
      .Message("OnClickResetPassword", &CloudSave_Screen_Settings::OnClickResetPassword)
      .Message("OnClickDeleteAccount", &CloudSave_Screen_Settings::OnClickDeleteAccount)
      .Message("OnSwitchNewsletter", &CloudSave_Screen_Settings::OnSwitchNewsletter);
}
