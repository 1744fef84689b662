/*
 * Sends the save text with its salted MD5 under the session's mail and password.
 */
#include "cloudsave/CloudSave_ServerCoroutine_StoreGameSave.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Log.h"

using namespace engine;

bool CloudSave_ServerCoroutine_StoreGameSave::Precondition() {
  return CloudSave_UserSession::IsLoggedIn();
}

void CloudSave_ServerCoroutine_StoreGameSave::AddFields(WebForm& form) {
  form.AddField("Mail", CloudSave_UserSession::logged_email);
  form.AddField("Password",
                CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_password, true));
  form.AddField("SaveName", GetSaveName());
  form.AddField("SaveData", saveGame);
  // Taken from the same text as SaveData. LoadGameSave checks a downloaded save with the same
  // function, so a change to the digest affects both directions.
  form.AddField("DataMD5", CloudSave_Utils::MD5_encryptWithSalt(saveGame));
  if (CloudSave_Debug::debugLog) Log::Info("CloudSave store: " + saveGame);
}
