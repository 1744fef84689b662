/*
 * Sends the choice as "1" or "0" under the session's mail and password, so a logged account is
 * required. The session's own newsletter_agree is left unchanged here.
 */
#include "cloudsave/CloudSave_ServerCoroutine_SetNewsletter.h"

#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"

bool CloudSave_ServerCoroutine_SetNewsletter::Precondition() {
  return CloudSave_UserSession::IsLoggedIn();
}

void CloudSave_ServerCoroutine_SetNewsletter::AddFields(engine::WebForm& form) {
  form.AddField("Mail", CloudSave_UserSession::logged_email);
  form.AddField("Password",
                CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_password, true));
  form.AddField("Newsletter", signed_ ? "1" : "0");
}
