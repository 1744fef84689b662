/*
 * Keeps the configuration as an ordered list of key and value pairs, parsed on the first lookup.
 * PreInit starts from the built-in text, or from the last download if one is stored. Lookups
 * ignore case and take the first match, so order decides which duplicate wins. A new download
 * replaces the whole list, and each load is announced to the registered callbacks.
 */
#include "shell/config/GameConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/config/BuildSettings.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         Str::EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// Parses one source, appending its entries in line order.
void ReadLines(std::string_view text, std::vector<GameConfig::Entry>& out) {
  std::string normalized = Str::Replace(Str::ToValidUtf8(text), "\r\n", "\n");
  for (const std::string& raw : Str::Split(normalized, '\n')) {
    std::string line = Str::Trim(raw);
    if (line.empty() || line.starts_with("//")) continue;
    // Only the first slash may start a comment; the one of an address scheme does not.
    int slash = GameConfig::IndexOf(line, '/');
    // "A=1 /note" becomes "A=1", and "A=b/c" becomes "A=b". When the first slash follows an
    // address scheme, the line is kept whole, including any comment behind the address.
    if (slash >= 0) {
      std::string_view before = std::string_view(line).substr(0, static_cast<size_t>(slash));
      if (!EndsWithIgnoreCase(before, "http:") && !EndsWithIgnoreCase(before, "https:") &&
          !EndsWithIgnoreCase(before, "ftp:"))
        line = Str::Trim(before);
    }
    // Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c". A line
    // without one is logged and skipped, and the rest is still read.
    int eq = GameConfig::IndexOf(line, '=');
    if (eq < 0) {
      Log::Error("GameConfig - incorrect line without = : " + line);
      continue;
    }
    GameConfig::Entry e{Str::Trim(std::string_view(line).substr(0, static_cast<size_t>(eq))),
                        Str::Trim(std::string_view(line).substr(static_cast<size_t>(eq) + 1))};
    out.push_back(std::move(e));
  }
}
}  // namespace

std::string GameConfig::BuiltInText() {
  return std::string("GamesPromoFile=") + BuildSettings::gamesPromoFile + "\n" +
         "GamesPromoVer=" + BuildSettings::gamesPromoVer + "\n" +
         "Link_Discord=" + BuildSettings::linkDiscord + "\n" +
         "Link_Facebook=" + BuildSettings::linkFacebook + "\n" +
         "Link_VK=" + BuildSettings::linkVK + "\n" + "Link_Twitter=" + BuildSettings::linkTwitter +
         "\n" + "Link_Tshirt=" + BuildSettings::linkTshirt + "\n" +
         "Link_WWW=" + BuildSettings::linkWWW + "\n";
}

void GameConfig::PreInit() {
  // configValues doubles as the mark that loading is done, so lookups can call this each time.
  if (configValues) return;
  // Must run before ReadConfigValues, which puts the developer-mode lines in front of the text.
  Platform::CheckDevMode();
  if (!preInitStringSet) {
    preInitString = BuiltInText();
    preInitStringSet = true;
  }
  if (PlayerPrefs::HasKey(loadedConfigKey)) preInitString = PlayerPrefs::GetString(loadedConfigKey);
  // Set before the callbacks run, so a callback that looks up a value finds the list ready and
  // does not enter the loading again.
  configValues = ReadConfigValues(preInitString);
  // The shop catalogue's configuration hook does nothing in this game.
  CallUpdatedEvent();
}

// The pointer leads into configValues and is lost once a download replaces the list; callers copy
// the value at once.
const GameConfig::Entry* GameConfig::Find(std::string_view key) {
  PreInit();
  for (const Entry& e : *configValues)
    if (Str::EqualsIgnoreCase(e.first, key)) return &e;
  return nullptr;
}

bool GameConfig::HaveConfigValue(std::string_view key) { return Find(key) != nullptr; }

// A missing key and a key with an empty value both give an empty string; HaveConfigValue tells
// them apart.
std::string GameConfig::GetConfigValue(std::string_view key) {
  const Entry* e = Find(key);
  return e ? e->second : std::string();
}

int GameConfig::GetConfigValueAsInt(std::string_view key) {
  std::string v = GetConfigValue(key);
  // Missing or empty counts as 0 without a message; only text that does not parse is logged.
  if (v.empty()) return 0;
  if (auto n = Num::ParseInt(v)) return *n;
  Log::Error("GetConfigValueAsInt(" + std::string(key) + ") - value is not int: " + v);
  return 0;
}

// Only numbers count: "1" and "2" are true, while a word such as "true" is no int and so gives
// false.
bool GameConfig::GetConfigValueAsBool(std::string_view key) {
  return GetConfigValueAsInt(key) != 0;
}

float GameConfig::GetConfigValueAsFloat(std::string_view key) {
  std::string v = GetConfigValue(key);
  if (v.empty()) return 0;
  if (auto f = Num::ParseFloat(v, true)) return *f;
  Log::Error("GetConfigValueAsFloat(" + std::string(key) + ") - value is not float: " + v);
  return 0;
}

std::vector<std::string> GameConfig::GetConfigValues(std::string_view key) {
  PreInit();
  std::vector<std::string> r;
  for (const Entry& e : *configValues)
    if (Str::EqualsIgnoreCase(e.first, key)) r.push_back(e.second);
  return r;
}

// keys[i] and values[i] belong together, in list order and with duplicates kept.
TwoStringArrays GameConfig::GetConfigKeysAndValuesStartingWith(std::string_view prefix) {
  PreInit();
  TwoStringArrays r;
  for (const Entry& e : *configValues)
    if (Str::StartsWithIgnoreCase(e.first, prefix)) {
      r.keys.push_back(e.first);
      r.values.push_back(e.second);
    }
  return r;
}

void GameConfig::LoadedConfigFromNet(std::string_view text) {
  // Saved as raw text, so the next run's PreInit starts from it instead of the built-in text.
  PlayerPrefs::SetString(loadedConfigKey, text);
  PlayerPrefs::Save();
  // The developer-mode lines belong in front of every text; make sure they were read even
  // when a download arrives before the first lookup.
  Platform::CheckDevMode();
  configValues = ReadConfigValues(text);
  loaded = true;
  CallUpdatedEvent();
}

int GameConfig::RegisterConfigValuesDownloadedCallback(Callback callback, int token) {
  // Token 0 asks for a fresh token. A caller passing an earlier one groups several callbacks under
  // it, and unregistering that token removes them all.
  if (token == 0) token = nextToken++;
  configUpdatedEvents.push_back({token, std::move(callback)});
  return token;
}

void GameConfig::UnregisterConfigValuesDownloadedCallback(int token) {
  std::erase_if(configUpdatedEvents, [token](const Registration& r) { return r.token == token; });
}

void GameConfig::CallUpdatedEvent() {
  // A copy: a callback may register or unregister while the list runs.
  std::vector<Registration> list = configUpdatedEvents;
  // Because of the copy, a callback unregistered during this pass is still called once more, and
  // one registered now waits for the next update.
  for (const Registration& r : list)
    if (r.callback) r.callback();
}

std::vector<GameConfig::Entry> GameConfig::ReadConfigValues(std::string_view text) {
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  // The developer-mode lines stand in front of every other entry, in reverse line order,
  // so that the last line for a key wins.
  std::vector<Entry> list;
  if (!Platform::dev_mode_contents.empty()) {
    ReadLines(Platform::dev_mode_contents, list);
    // With the lines A=1 and A=2, reversing puts A=2 first, and Find returns 2. The ordinary text
    // below is not reversed, so there the first line for a key wins.
    std::reverse(list.begin(), list.end());
  }
  ReadLines(text, list);
  return list;
}

int GameConfig::IndexOf(std::string_view text, char character) {
  size_t p = text.find(character);
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// The stored download stays in PlayerPrefs, so the next lookup reads it again unless the key is
// removed as well.
void GameConfig::ResetForTests() {
  configValues.reset();
  configUpdatedEvents.clear();
  loaded = false;
  preInitString.clear();
  preInitStringSet = false;
  nextToken = 1;
}
