/*
 * Lets the request go out only with a logged account and two non-empty passwords, then sends the
 * session's mail with both passwords encrypted. Equal old and new passwords are not refused here.
 */
#include "cloudsave/CloudSave_ServerCoroutine_ChangePassword.h"

#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"

bool CloudSave_ServerCoroutine_ChangePassword::Precondition() {
  return CloudSave_UserSession::IsLoggedIn() && !oldPassword.empty() && !newPassword.empty();
}

void CloudSave_ServerCoroutine_ChangePassword::AddFields(engine::WebForm& form) {
  form.AddField("Mail", CloudSave_UserSession::logged_email);
  form.AddField("Password", CloudSave_Utils::AES_encrypt(oldPassword, true));
  form.AddField("NewPassword", CloudSave_Utils::AES_encrypt(newPassword, true));
}
