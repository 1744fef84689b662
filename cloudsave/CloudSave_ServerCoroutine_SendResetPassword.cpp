/*
 * Fills in the mail and the text language; without a game interface the language goes out empty.
 */
#include "cloudsave/CloudSave_ServerCoroutine_SendResetPassword.h"

#include "cloudsave/CloudSave_GameInterface.h"

void CloudSave_ServerCoroutine_SendResetPassword::AddFields(engine::WebForm& form) {
  form.AddField("Mail", email);
  auto* gi = CloudSave_GameInterface::instance.Get();
  form.AddField("lang", gi ? gi->GetTextsLanguageID() : std::string());
}
