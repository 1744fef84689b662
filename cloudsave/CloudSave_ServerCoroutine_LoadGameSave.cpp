/*
 * Asks for the logged account's cloud save and cuts it out of the tagged reply. OnSuccess hands
 * the reply to ParseSaveFromServer, which accepts a save only if it is empty or its salted MD5
 * equals the digest in the reply. Both static parsers touch no request state, so the login request
 * uses them on its own replies too.
 */
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"

#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
constexpr std::string_view saveOpen = "<SAVE_DATA>", saveClose = "</SAVE_DATA>";
constexpr std::string_view md5Open = "<DATA_MD5>", md5Close = "</DATA_MD5>";
}  // namespace

// The reference points into this request, so copy the text before Destroy() or another run. With a
// true result, an empty text means the account has no save.
const std::string& CloudSave_ServerCoroutine_LoadGameSave::GetResultLoadedSave() const {
  if (!loadSaveResult) Log::Info("result is false");
  return loadedSave;
}

bool CloudSave_ServerCoroutine_LoadGameSave::Precondition() {
  return CloudSave_UserSession::IsLoggedIn();
}

void CloudSave_ServerCoroutine_LoadGameSave::AddFields(WebForm& form) {
  form.AddField("Mail", CloudSave_UserSession::logged_email);
  form.AddField("Password",
                CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_password, true));
  form.AddField("SaveName", GetSaveName());
}

void CloudSave_ServerCoroutine_LoadGameSave::OnSuccess(const std::string& reply) {
  bool damaged = false;
  loadSaveResult = ParseSaveFromServer(reply, loadedSave, &damaged);
  // A save that fails its check is a failed load, never "no cloud save": treating it as
  // an empty cloud would let the local progress overwrite the real one.
  if (!loadSaveResult) InfoMessage("tCloudErrorSaveDamaged", true);
}

bool CloudSave_ServerCoroutine_LoadGameSave::ParseSaveFromServer(const std::string& text,
                                                                 std::string& save, bool* damaged) {
  // Cleared first and filled only at the end, so on a false return the caller holds an empty text,
  // not a partial save.
  save.clear();
  if (damaged) *damaged = false;
  size_t at = text.find(saveOpen);
  if (at == std::string::npos) return false;
  size_t start = at + saveOpen.size();
  size_t end = text.find(saveClose, start);
  if (end == std::string::npos) {
    Log::Warning("server save - " + std::string(saveClose) + " missing" + text);
    if (damaged) *damaged = true;
    return false;
  }
  // With the open tag at 0, its 11 characters put start at 11; a close tag found at 14 leaves the
  // 3 characters between.
  std::string received = text.substr(start, end - start);
  std::string digest;
  size_t m = text.find(md5Open);
  if (m != std::string::npos) {
    size_t mStart = m + md5Open.size();
    size_t mEnd = text.find(md5Close, mStart);
    if (mEnd == std::string::npos)
      Log::Warning("server save - " + std::string(md5Close) + " missing" + text);
    else
      digest = text.substr(mStart, mEnd - mStart);
  }
  // An empty save needs no digest. For any other, a missing or unclosed digest tag leaves digest
  // empty, and the comparison refuses the save.
  if (!received.empty() && CloudSave_Utils::MD5_encryptWithSalt(received) != digest) {
    Log::Warning("Invalid md5 of loaded save - resetting save");
    if (damaged) *damaged = true;
    return false;
  }
  save = received;
  return true;
}

bool CloudSave_ServerCoroutine_LoadGameSave::ParseSaveMD5FromServer(const std::string& text,
                                                                    std::string& digest) {
  digest.clear();
  size_t m = text.find(md5Open);
  if (m == std::string::npos) return false;
  size_t start = m + md5Open.size();
  size_t end = text.find(md5Close, start);
  if (end == std::string::npos) return false;
  // A closed but empty tag pair still returns true, with an empty digest.
  digest = text.substr(start, end - start);
  return true;
}
