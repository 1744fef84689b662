/*
 * Lets a logged-in player replace the password: the click handler checks the three fields locally,
 * then starts one server request, whose end comes back through OnEndCoroutine. The reference to
 * the running request is the shared state: it blocks a second click, tells own callbacks from
 * foreign ones and is cleared when the request ends or the screen hides. Session and stored login
 * take the new password only after the server has accepted it.
 */
#include "cloudsave/CloudSave_Screen_ChangePassword.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_StoreLogin.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "engine/core/Reflection.h"

using namespace engine;
using S = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

void CloudSave_Screen_ChangePassword::ActivateScreen() {
  CloudSave_ShownScreen::ActivateScreen();
  ClearInfoMessage();
  newPassword.clear();
  // Opens the form again after an earlier success, which had locked the change button.
  passwordChanged = false;
  if (TextMesh* t = emailText.Get()) {
    t->text = S::logged_email;
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  for (auto* f : {oldPasswordField.Get(), newPasswordField.Get(), repeatNewPasswordField.Get()})
    if (f) f->SetText("");
  if (toggleShowOldPassword && toggleShowNewPassword && toggleShowRepeatPassword &&
      oldPasswordField) {
    // The old-password field speaks for all three, since ShowPasswords switches them together. If
    // it shows clear text (passwordInput false), all three boxes are ticked; if one of these four
    // objects is missing, the boxes stay as they are.
    const bool shown = !oldPasswordField->passwordInput;
    for (auto* t :
         {toggleShowOldPassword.Get(), toggleShowNewPassword.Get(), toggleShowRepeatPassword.Get()})
      t->SetChecked(shown);
  }
}

void CloudSave_Screen_ChangePassword::DeactivateScreen() {
  // A request still under way is given up with the screen. Without the reset below, a leftover
  // reference could block the next change.
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

void CloudSave_Screen_ChangePassword::OnClickChangePassword() {
  if (runningCoroutine || passwordChanged) return;
  const std::string oldPassword = oldPasswordField ? oldPasswordField->text() : "";
  // Kept in the member, not a local, because OnEndCoroutine needs the text that was sent, whatever
  // the field holds by then.
  newPassword = newPasswordField ? newPasswordField->text() : "";
  const std::string repeat = repeatNewPasswordField ? repeatNewPasswordField->text() : "";
  if (oldPassword.empty()) {
    SetInfoMessageText(TranslateText("tCloudOldPasswordEmptyMessage"), true);
    return;
  }
  // Length counts characters, so one that takes two bytes counts once. A password of exactly the
  // minimum length passes.
  if (Length(newPassword) < static_cast<size_t>(CloudSave_Config::minPasswordLength)) {
    SetInfoMessageText(PasswordTooShortMessage(), true);
    return;
  }
  if (newPassword != repeat) {
    SetInfoMessageText(TranslateText("tCloudEnterRepeatPasswordDiffersMessage"), true);
    return;
  }
  auto* request =
      static_cast<CloudSave_ServerCoroutine_ChangePassword*>(CloudSave_ServerCoroutine::Create(
          CloudSave_ServerCoroutine::CoroutineType::ChangePassword, this));
  request->InitParams(oldPassword, newPassword);
  // Set before the start: the callbacks compare their request with this reference, and one
  // arriving during StartCoroutine would otherwise be taken for foreign.
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

void CloudSave_Screen_ChangePassword::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  ClearInfoMessage();
}

void CloudSave_Screen_ChangePassword::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  // The result has to be read before the request is destroyed. A refusal leaves the flag false, so
  // the player can correct the fields and click again.
  passwordChanged = request->GetResult();
  runningCoroutine = nullptr;
  request->Destroy();
  if (!passwordChanged) return;
  SetInfoMessageText(TranslateText("tCloudPasswordChangedInfo"), false);
  // Both copies must change together: the login screen reads the stored password on activation,
  // and its automatic variant falls back to the session's when none is stored.
  S::logged_password = newPassword;
  Store::SetString(Store::passwordKey, newPassword);
  Store::Save();
}

void CloudSave_Screen_ChangePassword::OnSwitchShowPassword(bool on) {
  ShowPasswords(
      {toggleShowOldPassword.Get(), toggleShowNewPassword.Get(), toggleShowRepeatPassword.Get()},
      {oldPasswordField.Get(), newPasswordField.Get(), repeatNewPasswordField.Get()}, on);
}

void CloudSave_Screen_ChangePassword::OnClickBack() {
  if (auto* h = Host()) h->On_ChangePasswordScreen_Back();
}

void CloudSave_Screen_ChangePassword::Describe(TypeBuilder<CloudSave_Screen_ChangePassword>& t) {
  t.Field("emailText", &CloudSave_Screen_ChangePassword::emailText)
      .Field("oldPasswordField", &CloudSave_Screen_ChangePassword::oldPasswordField)
      .Field("newPasswordField", &CloudSave_Screen_ChangePassword::newPasswordField)
      .Field("repeatNewPasswordField", &CloudSave_Screen_ChangePassword::repeatNewPasswordField)
      .Field("toggleShowOldPassword", &CloudSave_Screen_ChangePassword::toggleShowOldPassword)
      .Field("toggleShowNewPassword", &CloudSave_Screen_ChangePassword::toggleShowNewPassword)
      .Field("toggleShowRepeatPassword", &CloudSave_Screen_ChangePassword::toggleShowRepeatPassword)
      .Message("OnClickBack", &CloudSave_Screen_ChangePassword::OnClickBack)
      .Message("OnClickChangePassword", &CloudSave_Screen_ChangePassword::OnClickChangePassword)
      .Message("OnSwitchShowOldPassword", &CloudSave_Screen_ChangePassword::OnSwitchShowOldPassword)
      .Message("OnSwitchShowNewPassword", &CloudSave_Screen_ChangePassword::OnSwitchShowNewPassword)
      .Message("OnSwitchShowRepeatPassword",
               &CloudSave_Screen_ChangePassword::OnSwitchShowRepeatPassword);
}
