/*
 * Needs a logged account and sends its mail, but takes the password from this request's own field
 * rather than from the session's logged_password.
 */
#include "cloudsave/CloudSave_ServerCoroutine_DeleteAccount.h"

#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"

bool CloudSave_ServerCoroutine_DeleteAccount::Precondition() {
  return CloudSave_UserSession::IsLoggedIn();
}

void CloudSave_ServerCoroutine_DeleteAccount::AddFields(engine::WebForm& form) {
  form.AddField("Mail", CloudSave_UserSession::logged_email);
  form.AddField("Password", CloudSave_Utils::AES_encrypt(password, true));
}
