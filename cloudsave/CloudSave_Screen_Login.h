#pragma once
#include <string>

#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "engine/render/TextMesh.h"
#include "toolkit/MUI_InputText.h"

// The login and register screen; without a login button text it is the auto-login
// screen, which logs in with the stored login as soon as it shows.
class CloudSave_Screen_Login : public CloudSave_ShownScreen {
 public:
  enum class Mode { Register = 0, Login = 1 };

  engine::Ref<CloudSave_Checkbox> switchLoginButtonCheckbox, switchRegisterButtonCheckbox;
  engine::Ref<engine::TextMesh> loginButtonText;
  engine::Ref<MUI_InputText> emailField, passwordField, repeatPasswordField;
  engine::Ref<CloudSave_Checkbox> toggleShowPassword1, toggleShowPassword2;
  engine::Ref<CloudSave_Checkbox> newsletterToggle;
  engine::Ref<engine::GameObject> newsletterInfoButton;
  // The password field's hint while the stored password stands in for its text.
  engine::Ref<engine::TextMesh> storedPasswordHint;
  bool isAutoLogin = false;
  engine::Ref<CloudSave_ServerCoroutine_Login> runningCoroutine;
  Mode mode = Mode::Login;
  std::string email, password;
  std::string confirmRegisterEmail, confirmRegisterPassword;
  bool confirmNewsletter = false;

  // The stored password is never put into a field the player could unmask: the password
  // field stays empty with a hint, and the stored one is used while it is empty and the
  // e-mail is the stored one.
  std::string storedEmail, storedPassword;
  // The player agreed to drop the local progress of another account: done once the
  // server confirmed the registration.
  bool deleteLocalSaveAfterRegister = false;
  // Shown again by the end of a registration: keeps what the registration reply put
  // into the session.
  bool keepSessionOnActivation = false;

  void SetMode(Mode m);
  void UpdateFields();
  void OnLogin(bool confirmDeleteSaveOnRegister);
  bool UsesStoredPassword() const;
  void DeleteSaveOnRegisterCallback(bool result);
  void DeleteSaveOnLoginToEmptyCallback(bool result);
  void OnBackFromTermsOfUse(const std::string& mail, const std::string& pass, bool newsletter);
  void OnBackFromTermsOfUseLogin(const std::string& mail, const std::string& pass, bool newsletter,
                                 CloudSave_ServerCoroutine* request);
  void OnEndCoroutine(CloudSave_ServerCoroutine* request, bool fromTermsOfUse);

  void ActivateScreen() override;
  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;

  void OnClickLogin() { OnLogin(false); }
  void OnClickSwitchLogin(bool switched);
  void OnClickSwitchRegister(bool switched);
  void OnClickBack();
  void OnClickShowInfo();
  void OnClickResetPassword();
  void OnSwitchShowPassword1(bool on) { OnSwitchShowPassword(1, on); }
  void OnSwitchShowPassword2(bool on) { OnSwitchShowPassword(2, on); }
  void OnSwitchShowPassword(int num, bool on);

  void Awake() override { isAutoLogin = !loginButtonText; }
  void Start() override {}  // its info line stays as the controller left it
  void Update() override;
  static void Describe(engine::TypeBuilder<CloudSave_Screen_Login>& t);

 private:
  void ShowStoredPasswordHint(bool on);
  engine::Ref<engine::TextMesh> passwordHint_;  // the field's own hint
  bool storedHintShown_ = false;
};
