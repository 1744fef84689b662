/*
 * Lets the player ask for the mail that resets a password. A click checks the address format and
 * starts one request, whose end comes back to OnEndCoroutine. runningCoroutine and passwordSend
 * together block repeats, the first while a request runs and the second after one has succeeded.
 */
#include "cloudsave/CloudSave_Screen_ResetPassword.h"

#include "cloudsave/CloudSave_StoreLogin.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_Screen_ResetPassword::ActivateScreen() {
  CloudSave_ShownScreen::ActivateScreen();
  ClearInfoMessage();
  // A new showing may send again, and the field starts with the stored login's address.
  passwordSend = false;
  email = CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::emailKey);
  if (MUI_InputText* f = emailField.Get()) f->SetText(email);
}

void CloudSave_Screen_ResetPassword::DeactivateScreen() {
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

void CloudSave_Screen_ResetPassword::OnClickResetPassword() {
  if (runningCoroutine || passwordSend) return;
  email = emailField ? emailField->text() : "";
  if (!CloudSave_Utils::TestValidEmailFormat(email)) {
    SetInfoMessageText(TranslateText("tCloudEnterValidEmailMessage"), true);
    return;
  }
  auto* request =
      static_cast<CloudSave_ServerCoroutine_SendResetPassword*>(CloudSave_ServerCoroutine::Create(
          CloudSave_ServerCoroutine::CoroutineType::SendResetPassword, this));
  request->InitParams(email);
  // Set before the start, so that OnStartCoroutine can match the request against it.
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

void CloudSave_Screen_ResetPassword::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  ClearInfoMessage();
}

void CloudSave_Screen_ResetPassword::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  // Read before Destroy. A failure leaves this false, so the player can try again; a success
  // blocks the button until the next ActivateScreen.
  passwordSend = request->GetResult();
  runningCoroutine = nullptr;
  request->Destroy();
  // After a failure nothing is written here, which leaves the request's own message on the info
  // line.
  if (passwordSend) SetInfoMessageText(TranslateText("tCloudSendResetPasswordDoneInfo"), false);
}

void CloudSave_Screen_ResetPassword::OnClickBack() {
  if (auto* h = Host()) h->On_ResetPasswordScreen_Back(backToSettings);
}

void CloudSave_Screen_ResetPassword::Describe(TypeBuilder<CloudSave_Screen_ResetPassword>& t) {
  t.Field("emailField", &CloudSave_Screen_ResetPassword::emailField)
      .Field("backToSettings", &CloudSave_Screen_ResetPassword::backToSettings)
      .Message("OnClickBack", &CloudSave_Screen_ResetPassword::OnClickBack)
      .Message("OnClickResetPassword", &CloudSave_Screen_ResetPassword::OnClickResetPassword);
}
