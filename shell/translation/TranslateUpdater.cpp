/*
 * Runs one coroutine chain from Start: drop an outdated stored translation, initialise Trl, fetch
 * the language list, then fetch at most one translation file. The list text is split into entries
 * and an optional configuration part, and the configuration is applied before versions are
 * compared. Data reaches Trl through PlayerPrefs: the new text and its version are stored under
 * keys ending in the language code, and Trl::Refresh reads the text from there. A failed download
 * ends the chain early, yet IsDone still becomes true.
 */
#include "shell/translation/TranslateUpdater.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/GameConfig.h"
#include "shell/storage/SaveKeys.h"
#include "shell/translation/Trl.h"

using namespace engine;

namespace {
// A download that answered an error status, or nothing at all, is not content.
bool Usable(const WebRequest& r) { return !r.failed() && !r.body().empty(); }

std::string ErrorText(const WebRequest& r) {
  return r.failed() ? r.error() : std::string("the reply is empty");
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end to push the last part, so "a;" split at ";" gives "a" and "", and
  // empty text gives one empty part.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}
}  // namespace

TranslateUpdater::TranslateUpdater() : serverUrl(BuildSettings::contentBase) {}

std::string TranslateUpdater::AsciiOnly(std::string_view code) {
  std::string out;
  for (char c : code)
    if (static_cast<unsigned char>(c) < 0x80) out += c;
  return out;
}

TranslateUpdater::LanguageList TranslateUpdater::ParseLanguageList(std::string_view text) {
  LanguageList list;
  std::string_view listPart = text;
  // Cut off before splitting, so that ";" and "," within the configuration are not read as
  // entries.
  if (size_t marker = text.find(configMarker); marker != std::string_view::npos) {
    listPart = text.substr(0, marker);
    list.config = std::string(text.substr(marker + std::string_view(configMarker).size()));
  }
  for (std::string_view entry : Split(listPart, ';')) {
    std::vector<std::string_view> fields = Split(entry, ',');
    std::optional<int> version = fields.size() >= 3 ? Num::ParseInt(fields[2]) : std::nullopt;
    if (!version) {
      // A trailing ";" also ends up here: "EN,English,5;" gives one entry, then an empty one that
      // clears complete.
      list.complete = false;
      list.badEntry = std::string(entry);
      break;
    }
    list.entries.push_back({std::string(fields[0]), std::string(fields[1]), *version});
  }
  return list;
}

void TranslateUpdater::Start() {
  if (ranThisRun) {
    Destroy(gameObject());
    return;
  }
  ranThisRun = true;
  StartCoroutine(Run());
}

Task TranslateUpdater::Run() {
  DontDestroyOnLoad(gameObject());
  // Must come before Trl::Init, which would otherwise load the outdated stored text instead of the
  // built-in one.
  ClearOldVersion();
  Trl::Init();
  co_await LoadLanguageVersions();
  done_ = true;
}

void TranslateUpdater::ClearOldVersion() {
  if (!PlayerPrefs::HasKey(SaveKeys::Language)) return;
  std::string lan = PlayerPrefs::GetString(SaveKeys::Language);
  std::string versionKey = SaveKeys::LanVersion + lan;
  // With defaultVersion 1104, a stored 1103 is deleted and 1104 is kept; a text without a stored
  // version is left alone.
  if (!PlayerPrefs::HasKey(versionKey) || PlayerPrefs::GetInt(versionKey) >= defaultVersion) return;
  Log::Info("DeletedKey: " + versionKey);
  PlayerPrefs::DeleteKey(versionKey);
  if (std::string locKey = SaveKeys::loc + lan; PlayerPrefs::HasKey(locKey))
    PlayerPrefs::DeleteKey(locKey);
  PlayerPrefs::Save();
}

Task TranslateUpdater::LoadLanguageVersions() {
  std::string address = serverUrl + listFile;
  Log::Info("Download languages from: " + address);
  auto request = WebRequest::Get(WebRequest::WithSecureScheme(address));
  co_await WaitForRequest(request);
  if (!Usable(*request)) {
    Log::Info("Download languages error: " + ErrorText(*request));
    co_return;
  }
  std::string text = Str::ToValidUtf8(request->body());
  Log::Info("Download languages succeded: " + text);

  LanguageList list = ParseLanguageList(text);
  // The shop catalogue's configuration hook that follows does nothing in this game.
  if (list.config) GameConfig::LoadedConfigFromNet(*list.config);
  versions = list.entries;
  if (!list.complete) {
    Log::Warning("Download languages: the entry \"" + list.badEntry +
                 "\" is not a code, a name and a version; no translation is downloaded");
    co_return;
  }

  const std::string lan = Trl::ID();
  int current = defaultVersion;
  if (PlayerPrefs::HasKey(SaveKeys::LanVersion + lan))
    current = PlayerPrefs::GetInt(SaveKeys::LanVersion + lan);
  Log::Info("CurrentVersion: " + std::to_string(current));
  // With defaultVersion 1104, a stored 1100 counts as 1104, so a server version of 1103 does not
  // replace newer built-in texts.
  current = std::max(current, defaultVersion);
  for (const LanguageVersionData& v : versions) {
    std::string code = AsciiOnly(v.id);
    Log::Info("[" + code + "] == [" + lan + "]    " + std::to_string(v.version) + " > " +
              std::to_string(current) + "  def: " + std::to_string(defaultVersion));
    if (code == lan && v.version > current) {
      Log::Info("Call LoadFromServer");
      co_await LoadFromServer(code, v.version);
      co_return;
    }
  }
}

Task TranslateUpdater::LoadFromServer(std::string lan, int serverVersion) {
  std::string address = serverUrl + "/loc" + lan + ".txt";
  Log::Info("Download new version from: " + address);
  auto request = WebRequest::Get(WebRequest::WithSecureScheme(address));
  co_await WaitForRequest(request);
  // Leaving here keeps the stored text and version as they were, so the next run compares against
  // the same version again.
  if (!Usable(*request)) co_return;
  PlayerPrefs::SetString(SaveKeys::loc + lan, Str::ToValidUtf8(request->body()));
  PlayerPrefs::SetInt(SaveKeys::LanVersion + lan, serverVersion);
  PlayerPrefs::Save();
  // SetLanguage returns early for the language already loaded; Refresh clears the current code
  // first, so the new text is read from its stored key.
  Trl::Refresh();
}

void TranslateUpdater::Describe(TypeBuilder<TranslateUpdater>& t) {
  t.Field("defaultVersion", &TranslateUpdater::defaultVersion)
      .Field("serverUrl", &TranslateUpdater::serverUrl);
}
