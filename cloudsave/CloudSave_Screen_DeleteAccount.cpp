/*
 * Deletes the player's account after the password has been typed again. A click starts one
 * request, OnEndCoroutine reads its result, and only a success is passed on to the host; after a
 * failure the screen stays open for another try. The running request is held in one reference,
 * which must be empty before a new one may start.
 */
#include "cloudsave/CloudSave_Screen_DeleteAccount.h"

#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_Screen_DeleteAccount::ActivateScreen() {
  CloudSave_ShownScreen::ActivateScreen();
  ClearInfoMessage();
  if (MUI_InputText* f = passwordField.Get()) {
    f->SetText("");
    // The box follows the field's present state: hidden input leaves it unticked.
    if (auto* t = toggleShowPassword.Get()) t->SetChecked(!f->passwordInput);
  }
}

void CloudSave_Screen_DeleteAccount::DeactivateScreen() {
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

void CloudSave_Screen_DeleteAccount::OnClickDelete() {
  // One deletion at a time; further clicks are ignored until the request ends or the screen hides.
  if (runningCoroutine) return;
  const std::string password = passwordField ? passwordField->text() : "";
  // Only an empty text is refused here, with no minimum length; whether the password is right
  // shows in the request's result.
  if (password.empty()) {
    SetInfoMessageText(TranslateText("tEnterPassword"), true);
    return;
  }
  auto* request =
      static_cast<CloudSave_ServerCoroutine_DeleteAccount*>(CloudSave_ServerCoroutine::Create(
          CloudSave_ServerCoroutine::CoroutineType::DeleteAccount, this));
  request->InitParams(password);
  // Must be in place before the request runs, as both callbacks use it to recognise their own
  // request.
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

void CloudSave_Screen_DeleteAccount::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  ClearInfoMessage();
}

void CloudSave_Screen_DeleteAccount::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  const bool deleted = request->GetResult();
  runningCoroutine = nullptr;
  request->Destroy();
  // Comes last on purpose: the host may switch screens in this call, and DeactivateScreen then
  // finds no request left to destroy.
  if (deleted)
    if (auto* h = Host()) h->On_DeleteAccountScreen_Deleted();
}

void CloudSave_Screen_DeleteAccount::OnSwitchShowPassword(bool on) {
  ShowPasswords({toggleShowPassword.Get()}, {passwordField.Get()}, on);
}

void CloudSave_Screen_DeleteAccount::OnClickBack() {
  if (auto* h = Host()) h->On_DeleteAccountScreen_Back();
}

void CloudSave_Screen_DeleteAccount::Describe(TypeBuilder<CloudSave_Screen_DeleteAccount>& t) {
  t.Field("passwordField", &CloudSave_Screen_DeleteAccount::passwordField)
      .Field("toggleShowPassword", &CloudSave_Screen_DeleteAccount::toggleShowPassword)
      .Message("OnClickBack", &CloudSave_Screen_DeleteAccount::OnClickBack)
      .Message("OnClickDelete", &CloudSave_Screen_DeleteAccount::OnClickDelete)
      .Message("OnSwitchShowPassword", &CloudSave_Screen_DeleteAccount::OnSwitchShowPassword);
}
