/*
 * Builds the login or registration form and turns a successful reply into a login result, a
 * possible cloud save and the session values. A login with local progress sends its digest; the
 * reply may then carry a full save or only a digest, and a digest equal to the sent one lets the
 * local copy stand for the cloud save. The session values live in CloudSave_UserSession, so they
 * outlast the request.
 */
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"

#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"

using namespace engine;
using S = CloudSave_UserSession;

void CloudSave_ServerCoroutine_Login::InitParams(bool reg, const std::string& mail,
                                                 const std::string& pass, bool news,
                                                 const std::string& localSave) {
  register_ = reg;
  email = mail;
  password = pass;
  newsletter = news;
  localSaveToCompare = localSave;
}

const std::string& CloudSave_ServerCoroutine_Login::GetLoadedSave() const {
  if (!loadSaveResult) Log::Info("result is false");
  return loadedSave;
}

void CloudSave_ServerCoroutine_Login::ResetResults() {
  loginResult = loadSaveResult = saveDamaged = false;
  loadedSave.clear();
  // AddFields sets the digest only for a login with local progress, so one left from an earlier
  // run would make OnSuccess look for a save that was not asked for.
  sentDigest.clear();
}

void CloudSave_ServerCoroutine_Login::AddFields(WebForm& form) {
  form.AddField("Mail", email);
  form.AddField("Password", CloudSave_Utils::AES_encrypt(password, true));
  if (register_) form.AddField("Newsletter", newsletter ? "1" : "0");
  // The installation's own random id, never a hardware identifier.
  form.AddField("DeviceId", Device::deviceUniqueIdentifier());
  if (firstLogin) {
    // Cleared when the form is built, not when the login succeeds: after a failed first try the
    // next form goes out without the mark.
    firstLogin = false;
    form.AddField("FirstLogin", "1");
  }
  if (!register_ && !localSaveToCompare.empty()) {
    sentDigest = CloudSave_Utils::MD5_encryptWithSalt(localSaveToCompare);
    form.AddField("SaveName", GetSaveName());
    form.AddField("DataMD5", sentDigest);
  }
}

void CloudSave_ServerCoroutine_Login::OnSuccess(const std::string& reply) {
  // Holds whatever the save part gives: with a damaged save the login still counts and the session
  // values are still read.
  loginResult = true;
  if (!sentDigest.empty()) {
    if (reply.find("<SAVE_DATA>") != std::string::npos) {
      bool damaged = false;
      loadSaveResult =
          CloudSave_ServerCoroutine_LoadGameSave::ParseSaveFromServer(reply, loadedSave, &damaged);
      if (!loadSaveResult) {
        saveDamaged = true;
        InfoMessage("tCloudErrorSaveDamaged", true);
      }
    } else if (reply.find("<DATA_MD5>") != std::string::npos) {
      std::string digest;
      CloudSave_ServerCoroutine_LoadGameSave::ParseSaveMD5FromServer(reply, digest);
      if (digest == sentDigest) {
        // Copied from this request's own field, so localSaveToCompare must not change between
        // building the form and reading the reply.
        loadedSave = localSaveToCompare;
        loadSaveResult = true;
      } else {
        Log::Info("server replied only md5 -should be the same as local");
      }
    } else {
      Log::Info("server should reply with save / saveMD5");
    }
  }
  ReadSessionValues(reply);
}

// Static because it can also run through LateReader after the request is gone. A tag missing from
// the reply leaves its session value as it was.
void CloudSave_ServerCoroutine_Login::ReadSessionValues(const std::string& reply) {
  using U = CloudSave_Utils;
  int v = 0;
  std::string t;
  if (U::GetIntValueOfTag(reply, "<MIN_SAVE_DELAY=", v)) S::minimumDelayBetweenSavesInMinutes = v;
  if (U::GetIntValueOfTag(reply, "<EVERY_ENTER_LOGINS=", v))
    S::everyCloudEnterLoginsToServer = v > 0;
  if (U::GetIntValueOfTag(reply, "<ACCOUNT_ID=", v))
    S::logged_account_id = static_cast<uint32_t>(v);
  if (U::GetIntValueOfTag(reply, "<NEWSLETTER=", v)) S::newsletter_agree = v != 0;
  // A name that does not decode keeps the former one.
  if (U::GetValueOfTag(reply, "<PLAYER_NAME=", t))
    if (auto name = U::DecodeBase64(t)) S::logged_player_name = *name;
  if (U::GetIntValueOfTag(reply, "<CLAN_ID=", v)) S::logged_clan_id = static_cast<uint32_t>(v);
  if (U::GetValueOfTag(reply, "<CLAN_TAG=", t)) S::logged_clan_tag = t;
  if (U::GetValueInsideTag(reply, "ADD_PLAYER_GIFTS", t)) S::add_player_gifts = t;
  if (U::GetValueInsideTag(reply, "TOURNAMENT", t))
    S::active_tournament_info = S::active_tournament_info_saved =
        "<TOURNAMENT>" + t + "</TOURNAMENT>";
  if (U::GetValueInsideTag(reply, "CHALLANGE", t)) S::active_challangesOfTheDay_info = t;
}
