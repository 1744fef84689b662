/*
 * Handles login and the first step of registration, in a form with two tabs or, on an object
 * without a button caption, as an automatic login without input. ActivateScreen loads the stored
 * login and picks the mode; OnLogin checks the input and either starts a login request or hands a
 * registration to the terms screen. Both ways end in the two-argument OnEndCoroutine, which fills
 * session and store, settles what happens to local and cloud progress and reports to the host. The
 * email and password members must hold the submitted values by then.
 */
#include "cloudsave/CloudSave_Screen_Login.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_StoreLogin.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Reflection.h"

using namespace engine;
using S = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

namespace {
// May be null; the callers here check before use and then treat the local save as having no owner.
CloudSave_GameInterface* Game() { return CloudSave_GameInterface::instance.Get(); }

void SetField(const Ref<MUI_InputText>& f, const std::string& text) {
  if (MUI_InputText* field = f.Get()) field->SetText(text);
}
// A missing field reads as empty text, so callers need no null check of their own.
std::string FieldText(const Ref<MUI_InputText>& f) {
  MUI_InputText* field = f.Get();
  return field ? field->text() : std::string();
}
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void CloudSave_Screen_Login::SetMode(Mode m) {
  mode = m;
  UpdateFields();
}

void CloudSave_Screen_Login::UpdateFields() {
  // The automatic variant has no tabs or caption to bring up to date.
  if (isAutoLogin) return;
  const bool reg = mode == Mode::Register;
  // Both boxes are set on each call, so exactly one is ticked even if a press has just toggled one
  // by itself.
  if (auto* c = switchLoginButtonCheckbox.Get()) c->SetChecked(!reg);
  if (auto* c = switchRegisterButtonCheckbox.Get()) c->SetChecked(reg);
  if (auto* f = repeatPasswordField.Get()) Show(f->gameObject(), reg);
  if (auto* c = toggleShowPassword2.Get()) Show(c->gameObject(), reg);
  if (auto* c = newsletterToggle.Get()) Show(c->gameObject(), reg);
  Show(newsletterInfoButton.Get(), reg);
  if (TextMesh* caption = loginButtonText.Get()) {
    caption->text = TranslateText(reg ? "tCloudButtonRegister" : "tCloudButtonLogin");
    caption->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
}

void CloudSave_Screen_Login::ActivateScreen() {
  // Decided first, because the steps below, UpdateFields and OnLogin all branch on it.
  isAutoLogin = !loginButtonText;
  CloudSave_ShownScreen::ActivateScreen();
  SetField(passwordField, "");
  SetField(repeatPasswordField, "");
  if (MUI_InputText* pw = passwordField.Get()) {
    for (auto* t : {toggleShowPassword1.Get(), toggleShowPassword2.Get()})
      if (t) t->SetChecked(!pw->passwordInput);
  }
  ClearInfoMessage();

  email = Store::GetString(Store::emailKey);
  password = Store::GetString(Store::passwordKey);
  storedEmail = email;
  // Stays empty for the automatic variant. In the form, the stored password is not typed into the
  // field; it is kept here and a hint stands in for it.
  storedPassword.clear();
  if (!isAutoLogin) {
    SetField(emailField, email);
    storedPassword = password;
  }
  // Must run before the session is cleared below, as it reads from that session.
  if (isAutoLogin && password.empty() && S::IsLoggedIn()) password = S::logged_password;
  // Whatever happens next, the player is logged out until a login from here succeeds;
  // the end of a registration comes back here with the session its reply made.
  if (!keepSessionOnActivation) {
    // A pending deletion goes with the session, so a registration abandoned after the player
    // agreed cannot wipe the save at a later login.
    S::clearUser();
    deleteLocalSaveAfterRegister = false;
  }
  // Good for one activation only; the next one logs out again unless the flag is set anew.
  keepSessionOnActivation = false;

  // A known email suggests a returning player, so the form opens on login; without one it opens on
  // registration.
  mode = (isAutoLogin || !email.empty()) ? Mode::Login : Mode::Register;
  UpdateFields();
  if (isAutoLogin) {
    OnLogin(false);
  } else if (!MUI_InputText::TouchScreenKeyboardSupported()) {
    if (MUI_InputText* f = emailField.Get()) f->SetKeyboardInputActive(true);
  }
}

void CloudSave_Screen_Login::DeactivateScreen() {
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

// The stored password counts only while the password field is empty and the email is still the
// stored one. Changing one letter of the email ends that, and restoring it brings the password
// back into use.
bool CloudSave_Screen_Login::UsesStoredPassword() const {
  return !isAutoLogin && mode == Mode::Login && !storedPassword.empty() &&
         FieldText(passwordField).empty() && FieldText(emailField) == storedEmail;
}

void CloudSave_Screen_Login::ShowStoredPasswordHint(bool on) {
  MUI_InputText* pw = passwordField.Get();
  TextMesh* stored = storedPasswordHint.Get();
  // The check for a change matters beyond saving work: a second switch-on would save the stored
  // hint as the field's own, and the original could not be put back.
  if (on == storedHintShown_ || !pw || !stored) return;
  storedHintShown_ = on;
  if (on) {
    passwordHint_ = pw->emptyTextTip;
    if (TextMesh* own = passwordHint_.Get()) own->gameObject()->SetActive(false);
    pw->emptyTextTip = stored;
  } else {
    // Hidden before the swap, because the field no longer refers to this hint afterwards.
    stored->gameObject()->SetActive(false);
    pw->emptyTextTip = passwordHint_;
  }
  pw->UpdateText();
}

// Asked each frame, so the hint follows typing and tab changes without hooks in the fields.
void CloudSave_Screen_Login::Update() { ShowStoredPasswordHint(UsesStoredPassword()); }

// The argument is true only on the second pass, after the player has agreed to lose the local
// save; the click path starts with the question still open.
void CloudSave_Screen_Login::OnLogin(bool confirmDeleteSaveOnRegister) {
  if (runningCoroutine) return;
  bool newsletter = false;
  if (!isAutoLogin) {
    const bool stored = UsesStoredPassword();
    email = FieldText(emailField);
    password = stored ? storedPassword : FieldText(passwordField);
    if (auto* n = newsletterToggle.Get()) newsletter = n->isChecked();
    if (!CloudSave_Utils::TestValidEmailFormat(email)) {
      SetInfoMessageText(TranslateText("tCloudEnterValidEmailMessage"), true);
      return;
    }
    // Also applies to a stored password, since it was copied into the same member above.
    if (Length(password) < static_cast<size_t>(CloudSave_Config::minPasswordLength)) {
      SetInfoMessageText(PasswordTooShortMessage(), true);
      return;
    }
    if (mode == Mode::Register && FieldText(repeatPasswordField) != password) {
      SetInfoMessageText(TranslateText("tCloudEnterRepeatPasswordDiffersMessage"), true);
      return;
    }
  }
  CloudSave_GameInterface* gi = Game();
  if (mode == Mode::Register && !isAutoLogin) {
    // A nonzero id means the local progress already belongs to a cloud account, so a new account
    // needs the player's consent first.
    if (gi && gi->GetSaveCloudUserId() != 0) {
      if (confirmDeleteSaveOnRegister) {
        // Not now: only once the server has made the new account.
        deleteLocalSaveAfterRegister = true;
      } else {
        // Set aside because ActivateScreen empties the password fields if this screen is shown
        // again; DeleteSaveOnRegisterCallback puts the values back.
        confirmRegisterEmail = email;
        confirmRegisterPassword = password;
        confirmNewsletter = newsletter;
        // The answer may come much later, so the callback holds a Ref and checks it instead of
        // trusting a raw pointer.
        Ref<CloudSave_Screen_Login> self(this);
        if (auto* h = Host())
          h->ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true, this,
                               [self](bool ok) {
                                 if (auto* s = self.Get()) s->DeleteSaveOnRegisterCallback(ok);
                               });
        return;
      }
    }
    // No request starts here for a registration. The terms screen returns through
    // OnBackFromTermsOfUse, or with a finished request through OnBackFromTermsOfUseLogin.
    if (auto* h = Host()) h->ShowTermsOfUseScreen(email, password, newsletter);
    return;
  }
  auto* request = static_cast<CloudSave_ServerCoroutine_Login*>(
      CloudSave_ServerCoroutine::Create(CloudSave_ServerCoroutine::CoroutineType::Login, this));
  request->InitParams(false, email, password, newsletter, gi ? gi->ExportGameSave() : "");
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

// Refills the form whatever the answer. After a yes, OnLogin reads these fields again and, with
// true, skips the question, so it cannot come up twice in a row.
void CloudSave_Screen_Login::DeleteSaveOnRegisterCallback(bool result) {
  SetMode(Mode::Register);
  SetField(emailField, confirmRegisterEmail);
  SetField(passwordField, confirmRegisterPassword);
  SetField(repeatPasswordField, confirmRegisterPassword);
  if (auto* n = newsletterToggle.Get()) n->SetChecked(confirmNewsletter);
  confirmRegisterEmail.clear();
  confirmRegisterPassword.clear();
  confirmNewsletter = false;
  if (result) OnLogin(true);
}

// Finishes the login that OnEndCoroutine left open. Yes drops the other account's progress and
// goes on; no ends the session before the login form is shown.
void CloudSave_Screen_Login::DeleteSaveOnLoginToEmptyCallback(bool result) {
  if (result) {
    if (CloudSave_GameInterface* gi = Game()) gi->DeleteLocalSaveOnRegister();
    if (auto* h = Host()) h->On_LoginScreen_LoggedIn();
    return;
  }
  S::clearUser();
  if (auto* h = Host()) h->OnSelectScreen_ShowLogin(false);
}

void CloudSave_Screen_Login::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  ClearInfoMessage();
}

void CloudSave_Screen_Login::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  OnEndCoroutine(request, false);
  runningCoroutine = nullptr;
}

// Common end of both paths. A request from the terms screen was never this screen's running one,
// so the ownership test is skipped for it; either way the request is destroyed here and callers
// must not use it afterwards.
void CloudSave_Screen_Login::OnEndCoroutine(CloudSave_ServerCoroutine* request,
                                            bool fromTermsOfUse) {
  if (!request) return;
  if (!fromTermsOfUse && IsForeign(request, runningCoroutine.Get())) return;
  auto* login = static_cast<CloudSave_ServerCoroutine_Login*>(request);
  // Everything needed is copied out first, as the request is gone after Destroy.
  const bool result = login->GetResult();
  const bool gotSave = login->GetLoadSaveResult();
  const std::string cloudSave = gotSave ? login->loadedSave : std::string();
  login->Destroy();
  if (login == runningCoroutine.Get()) runningCoroutine = nullptr;

  if (!result) {
    // A failed registration must not leave the deletion armed for the next successful login.
    deleteLocalSaveAfterRegister = false;
    if (isAutoLogin)
      if (auto* h = Host()) h->On_LoginScreen_FailedAutoLogin();
    return;
  }
  ClearInfoMessage();
  // These are the submitted values, not the fields' present text, which may have been edited while
  // the request ran.
  S::logged_email = email;
  S::logged_password = password;
  // The automatic variant writes nothing back; the form stores a login only now that it has proved
  // right.
  if (!isAutoLogin) {
    Store::SetString(Store::emailKey, email);
    Store::SetString(Store::passwordKey, password);
    Store::Save();
  }
  CloudSave_GameInterface* gi = Game();
  if (deleteLocalSaveAfterRegister) {
    // Runs before the owner is read below, so that check sees the state after the deletion.
    deleteLocalSaveAfterRegister = false;
    if (gi) gi->DeleteLocalSaveOnRegister();
  }
  CloudSave_ScreenHost* host = Host();
  if (gotSave && host) {
    // Only the progress of another account is in question: this account's own progress
    // simply goes up to its empty cloud.
    const uint32_t owner = gi ? gi->GetSaveCloudUserId() : 0;
    // Example: local owner 7, logged in as 9, empty cloud: the player is asked. With owner 9 or 0,
    // or with a save in the cloud, the host compares and imports instead.
    if (owner != 0 && owner != S::logged_account_id && cloudSave.empty()) {
      host->OnReceivedCloudSave(this, cloudSave, false);
      Ref<CloudSave_Screen_Login> self(this);
      // No screen to go back to, since the callback chooses: on to the logged-in state, or back to
      // the login form.
      host->ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true,
                              nullptr, [self](bool ok) {
                                if (auto* s = self.Get()) s->DeleteSaveOnLoginToEmptyCallback(ok);
                              });
      // The host is not told of the login yet; that waits for the player's yes.
      return;
    }
    host->OnReceivedCloudSave(this, cloudSave, true);
  }
  if (host) host->On_LoginScreen_LoggedIn();
}

void CloudSave_Screen_Login::OnBackFromTermsOfUse(const std::string& mail, const std::string& pass,
                                                  bool newsletter) {
  SetMode(Mode::Register);
  // The members are set along with the fields, because OnEndCoroutine takes session and stored
  // login from them.
  email = mail;
  password = pass;
  SetField(emailField, mail);
  SetField(passwordField, pass);
  SetField(repeatPasswordField, pass);
  if (auto* n = newsletterToggle.Get()) n->SetChecked(newsletter);
}

void CloudSave_Screen_Login::OnBackFromTermsOfUseLogin(const std::string& mail,
                                                       const std::string& pass, bool newsletter,
                                                       CloudSave_ServerCoroutine* request) {
  // Has to come first: it supplies the email and password that the next call saves.
  OnBackFromTermsOfUse(mail, pass, newsletter);
  OnEndCoroutine(request, true);
}

// While a request runs the mode stays; the pressed tab shows it again.
void CloudSave_Screen_Login::OnClickSwitchLogin(bool) {
  SetMode(runningCoroutine ? mode : Mode::Login);
}

void CloudSave_Screen_Login::OnClickSwitchRegister(bool) {
  SetMode(runningCoroutine ? mode : Mode::Register);
}

void CloudSave_Screen_Login::OnClickBack() {
  if (auto* h = Host()) h->On_LoginScreen_Back();
}

void CloudSave_Screen_Login::OnClickShowInfo() {
  if (auto* h = Host()) h->On_LoginScreen_ShowInfo();
}

void CloudSave_Screen_Login::OnClickResetPassword() {
  // Leaving for the reset screen would cut off a login under way, so the click is ignored until it
  // ends.
  if (runningCoroutine) return;
  if (auto* h = Host()) h->On_LoginScreen_ResetPassword();
}

// The number of the pressed switch does not matter, as both fields and both boxes change together.
void CloudSave_Screen_Login::OnSwitchShowPassword(int, bool on) {
  ShowPasswords({toggleShowPassword1.Get(), toggleShowPassword2.Get()},
                {passwordField.Get(), repeatPasswordField.Get()}, on);
}

// Registers the scene's objects and click handlers only; the passwords, the flags and the running
// request are left out.
void CloudSave_Screen_Login::Describe(TypeBuilder<CloudSave_Screen_Login>& t) {
  t.Field("switchLoginButtonCheckbox", &CloudSave_Screen_Login::switchLoginButtonCheckbox)
      .Field("switchRegisterButtonCheckbox", &CloudSave_Screen_Login::switchRegisterButtonCheckbox)
      .Field("loginButtonText", &CloudSave_Screen_Login::loginButtonText)
      .Field("emailField", &CloudSave_Screen_Login::emailField)
      .Field("passwordField", &CloudSave_Screen_Login::passwordField)
      .Field("repeatPasswordField", &CloudSave_Screen_Login::repeatPasswordField)
      .Field("toggleShowPassword1", &CloudSave_Screen_Login::toggleShowPassword1)
      .Field("toggleShowPassword2", &CloudSave_Screen_Login::toggleShowPassword2)
      .Field("newsletterToggle", &CloudSave_Screen_Login::newsletterToggle)
      .Field("newsletterInfoButton", &CloudSave_Screen_Login::newsletterInfoButton)
      .Field("storedPasswordHint", &CloudSave_Screen_Login::storedPasswordHint)
      .Message("OnClickLogin", &CloudSave_Screen_Login::OnClickLogin)
      .Message("OnClickSwitchLogin", &CloudSave_Screen_Login::OnClickSwitchLogin)
      .Message("OnClickSwitchRegister", &CloudSave_Screen_Login::OnClickSwitchRegister)
      .Message("OnClickBack", &CloudSave_Screen_Login::OnClickBack)
      .Message("OnClickShowInfo", &CloudSave_Screen_Login::OnClickShowInfo)
      .Message("OnClickResetPassword", &CloudSave_Screen_Login::OnClickResetPassword)
      .Message("OnSwitchShowPassword1", &CloudSave_Screen_Login::OnSwitchShowPassword1)
      .Message("OnSwitchShowPassword2", &CloudSave_Screen_Login::OnSwitchShowPassword2);
}
