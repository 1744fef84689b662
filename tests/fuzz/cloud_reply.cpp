// A cloud server's reply as the requests read it: the save and its digest, the login's
// session values, the error tag as the player sees it; beside it the texts a player types
// or the store keeps (an e-mail, a player ID, a sealed password).
#include <cctype>

#include "cloudsave/CloudSave_Game.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/SecretStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(gwfuzz::Text(data, size));
  gwfuzz::FreshGame fresh;
  engine::CreateGameObject("CloudSave_Game")->AddComponent<CloudSave_Game>();

  std::string save;
  bool damaged = false;
  if (CloudSave_ServerCoroutine_LoadGameSave::ParseSaveFromServer(text, save, &damaged)) {
    gwfuzz::Check(!damaged, "a save reply taken as valid and damaged at once");
    gwfuzz::Check(
        save.empty() || text.find(CloudSave_Utils::MD5_encryptWithSalt(save)) != std::string::npos,
        "a save was taken without its digest");
  } else {
    gwfuzz::Check(save.empty(), "a refused save reply still gave a save");
  }
  std::string digest;
  CloudSave_ServerCoroutine_LoadGameSave::ParseSaveMD5FromServer(text, digest);
  CloudSave_ServerCoroutine_Login::ReadSessionValues(text);
  std::string key, code;
  CloudSave_Utils::ParseErrorCode(text, key, code);
  CloudSave_Screen::TranslateTextWithErrorParse(text);
  CloudSave_Utils::TestValidEmailFormat(text);
  CloudSave_Utils::DecodeBase64(text);

  uint32_t id = 0;
  const std::string suid = text.substr(0, 7);
  if (CloudSave_UserSession::GetAccountIDFromStringUID(suid, id)) {
    std::string upper = suid;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    gwfuzz::Check(CloudSave_UserSession::GetStringUIDFromAccountID(id) == upper,
                  "a player ID does not come back the same");
  }
  engine::SecretStore::Open("CloudSave_password", text);

  CloudSave_Game game;
  game.CompareSave(text, save);
  game.GetSavePreview(text);
  engine::World::Reset();  // nothing of this input stays for the next
  return 0;
}
