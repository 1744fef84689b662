/*
 * Fetches the list of promoted games, keeps it per version and parses it into the static `games`
 * for this build's store and the player's language. The first GetGames creates the component; its
 * Start needs Init to have been called, then reads the stored copy or starts a download, which is
 * completed only when StepDownload is called. Both ways end in ReadConfig, which feeds the lines
 * to Reader one by one. What is stored is the list's text, not the parsed games, so store and
 * language are applied again on every read.
 */
#include "services/promo/GamesPromoConfig.h"

#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// What a store key sets on builds of its store.
enum class Field { None, Bundle, Install };

// The field a store key sets on this build, None for another store's key, or nullopt
// when the key is not a store key.
std::optional<Field> StoreKey(std::string_view key) {
  struct Row {
    const char* key;
    Field field;
    bool thisStore;
  };
  // A Steam build on macOS takes the Steam keys, not the OSX ones.
  const bool mac = Platform::macOsStandalone && !Platform::steam;
  const Row rows[] = {
      {"GoogleBundleID", Field::Bundle, Platform::google},
      {"GoogleLink", Field::Install, Platform::google},
      {"AmazonAppstoreBundleID", Field::Bundle, Platform::amazonAppstore},
      {"AmazonAppstoreLink", Field::Install, Platform::amazonAppstore},
      {"UDPHuaweiBundleID", Field::Bundle, Platform::udp_huawei},
      {"UDPHuaweiLink", Field::Install, Platform::udp_huawei},
      {"SteamAppId", Field::Bundle, Platform::steam || Platform::winStandalone},
      {"SteamLink", Field::Install, Platform::steam || Platform::winStandalone},
      {"WinStoreBundleID", Field::Bundle, Platform::winStore},
      {"WinStoreLink", Field::Install, Platform::winStore},
      {"IOSBundleID", Field::Bundle, Platform::iOS},
      {"IOSLink", Field::Install, Platform::iOS && !Platform::inappsForGold},
      {"IOSLinkCH", Field::Install, Platform::iOS && Platform::inappsForGold},
      {"OSXBundleID", Field::Bundle, mac},
      {"OSXLink", Field::Install, mac},
  };
  // None and nullopt differ for the caller: another store's key is dropped silently, while an
  // unknown key goes on to the remaining tests and may be logged.
  for (const Row& r : rows)
    if (Str::EqualsIgnoreCase(key, r.key)) return r.thisStore ? r.field : Field::None;
  return std::nullopt;
}

// The language of a "Title_" code: the player's, under either name of a few languages.
bool IsPlayersLanguage(std::string_view code, std::string_view current) {
  if (Str::EqualsIgnoreCase(code, current)) return true;
  // List code first, game code second: a line for "DE" suits a player whose code is "GE". The
  // pairs work in this direction only and, unlike the test above, are case-sensitive.
  static const std::pair<const char*, const char*> sameLanguage[] = {
      {"DE", "GE"}, {"ID", "IN"}, {"UK", "UA"}, {"ZH", "CH"}};
  for (const auto& [listCode, gameCode] : sameLanguage)
    if (code == listCode && current == gameCode) return true;
  return false;
}

// A line loses a comment after its first "/", unless that "/" belongs to an address.
std::string CutComment(std::string line) {
  // Only the first slash decides. "Icon=a.png // new" becomes "Icon=a.png", but "Icon=pics/a.png"
  // would become "Icon=pics", so picture values must be plain file names. A line whose first slash
  // follows "https:" is kept whole.
  size_t slash = line.find('/');
  if (slash == std::string::npos) return line;
  std::string_view before(line.data(), slash);
  for (const char* scheme : {"http:", "https:", "ftp:"})
    if (Str::EndsWithIgnoreCase(before, scheme)) return line;
  return Str::Trim(before);
}

// Builds games from lines that belong to the last "ID" line before them. A new ID closes the
// previous game; the last game has no such line after it and needs the call to Finish. `games`
// must already hold a list when lines are read.
class Reader {
 public:
  explicit Reader(std::string base, std::string own, std::string language)
      : base_(std::move(base)), own_(std::move(own)), language_(std::move(language)) {}

  // `number` is the line's number in the list, or 0 for a line of the configuration.
  void Line(std::string line, int number) {
    line = Str::Trim(line);
    if (line.empty() || line.starts_with("//")) return;
    line = CutComment(std::move(line));
    // Split at the first "=", so a value may contain more of them: "OpenLink=page?id=5" gives the
    // value "page?id=5".
    int eq = GamesPromoConfig::IndexOf(line, '=');
    if (eq < 0) {
      GamesPromoConfig::LogError("Incorrect config line num " + std::to_string(number) +
                                 " without = : " + line);
      return;
    }
    std::string key = Str::Trim(std::string_view(line).substr(0, static_cast<size_t>(eq)));
    std::string value = Str::Trim(std::string_view(line).substr(static_cast<size_t>(eq) + 1));
    Apply(key, value, line);
  }

  // Lists the open game, or drops it when it has no link or is the running game itself. With no
  // game open it does nothing, so the first ID line may call it too.
  void Finish() {
    if (!open_) return;
    open_ = false;
    // "null" means no link; a game needs a link of some kind to be listed.
    if (game_.openLink == "null") game_.openLink.clear();
    if ((!game_.installLink.empty() || !game_.openLink.empty()) &&
        !Str::EqualsIgnoreCase(game_.ID, own_))
      GamesPromoConfig::games->push_back(std::move(game_));
    // Cleared for a dropped game as well, or its screenshots and texts would turn up in the next
    // one.
    game_ = {};
  }

 private:
  void Apply(const std::string& key, const std::string& value, const std::string& line) {
    auto is = [&](const char* k) { return Str::EqualsIgnoreCase(key, k); };
    if (is("NewGameID")) {
      // The first one wins, so a name from the configuration beats the list's.
      if (!newGameSeen_) GamesPromoConfig::newGameID = value;
      newGameSeen_ = true;
      return;
    }
    if (is("ID")) {
      Finish();
      open_ = true;
      game_.ID = value;
      // Decided at this line: a NewGameID further down no longer marks this game.
      game_.isNew = Str::EqualsIgnoreCase(value, GamesPromoConfig::newGameID);
      return;
    }
    static const std::pair<const char*, std::string GamesPromoConfig::GameInfo::*> texts[] = {
        {"Title_", &GamesPromoConfig::GameInfo::title},
        {"Info_", &GamesPromoConfig::GameInfo::info},
        {"Descr_", &GamesPromoConfig::GameInfo::descr},
        {"NewLabel_", &GamesPromoConfig::GameInfo::newLabel}};
    for (const auto& [prefix, member] : texts)
      if (Str::StartsWithIgnoreCase(key, prefix)) {
        // "Title_DE" passes on the code "DE". A line before the first ID is ignored, not logged as
        // unknown.
        if (open_) Translated(game_.*member, key.substr(std::string_view(prefix).size()), value);
        return;
      }
    if (auto store = StoreKey(key)) {
      if (open_ && *store == Field::Bundle) game_.boundleID = value;
      if (open_ && *store == Field::Install) game_.installLink = value;
      return;
    }
    if (is("Title")) {
      // Set whatever the language, so order counts: it replaces a translation read earlier, and
      // once filled keeps a later "Title_EN" out.
      if (open_) game_.title = value;
    } else if (is("Icon")) {
      if (open_) game_.iconFile = base_ + value;
    } else if (is("Screen")) {
      if (open_) game_.screensFiles.push_back(base_ + value);
    } else if (is("OpenLink")) {
      if (open_) game_.openLink = value;
    } else if (!is("Logo")) {
      GamesPromoConfig::LogError("Unknown config key " + line);
    }
  }

  // The player's language wins; English fills only what is still empty.
  void Translated(std::string& field, std::string_view code, const std::string& value) {
    // For a player with code "FR", "Title_EN" followed by "Title_FR" ends with the French text,
    // and so does the reverse order, since English then finds the field filled. The list writes a
    // line break as a backslash and an n.
    if (IsPlayersLanguage(code, language_))
      field = Str::Replace(value, "\\n", "\n");
    else if (Str::EqualsIgnoreCase(code, "EN") && field.empty())
      field = Str::Replace(value, "\\n", "\n");
  }

  std::string base_, own_, language_;
  GamesPromoConfig::GameInfo game_;
  bool open_ = false;
  bool newGameSeen_ = false;
};
}  // namespace

// Must run before the component's Start, which gives up when the language function is not set.
void GamesPromoConfig::Init(
    std::function<std::string()> getCurrentLanguageCodeFunc,
    std::function<void(bool)> setNewsletterSetting,
    std::function<std::string(const std::string&)> getConfigValue,
    std::function<TwoStringArrays(const std::string&)> getConfigKeysAndValuesStartingWith) {
  Trl_GetCurrentLanguageCode = std::move(getCurrentLanguageCodeFunc);
  WWWRequest_SetNewsletterSetting = std::move(setNewsletterSetting);
  GameConfig_GetConfigValue = std::move(getConfigValue);
  GameConfig_GetConfigKeysAndValuesStartingWith = std::move(getConfigKeysAndValuesStartingWith);
}

void GamesPromoConfig::ResetForTests() {
  Trl_GetCurrentLanguageCode = nullptr;
  WWWRequest_SetNewsletterSetting = nullptr;
  GameConfig_GetConfigValue = nullptr;
  GameConfig_GetConfigKeysAndValuesStartingWith = nullptr;
  instance = nullptr;
  configPath.clear();
  configVer.clear();
  initialized = false;
  configRequest = nullptr;
  games.reset();
  newGameID.clear();
}

int GamesPromoConfig::IndexOf(std::string_view text, char c) {
  size_t p = text.find(c);
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

void GamesPromoConfig::LogError(const std::string& text) {
  Log::Error("GamesPromo: " + Str::ToValidUtf8(text));
}

// Null until a list has been read, and for the rest of the run after a failed download; a list
// that was read but has no games is empty instead.
const std::vector<GamesPromoConfig::GameInfo>* GamesPromoConfig::GetGames() {
  if (!instance) {
    GameObject* g = CreateGameObject("GamesPromoConfig");
    g->AddComponent<GamesPromoConfig>();
    instance = g;
  }
  return games ? &*games : nullptr;
}

void GamesPromoConfig::Start() {
  if (!Trl_GetCurrentLanguageCode) {
    LogError("Init not called");
    return;
  }
  configPath = GameConfig_GetConfigValue ? GameConfig_GetConfigValue("GamesPromoFile") : "";
  configVer = GameConfig_GetConfigValue ? GameConfig_GetConfigValue("GamesPromoVer") : "";
  if (configPath.empty()) {
    LogError("no configPath");
    return;
  }
  // This state is static, so a component made anew in the same run neither reads nor downloads the
  // list again.
  if (initialized || configRequest) return;
  // The version is part of the key: a new GamesPromoVer finds no stored copy and leads to a
  // download.
  std::string key = storedKeyPrefix + configVer;
  if (PlayerPrefs::HasKey(key)) {
    ReadConfig(PlayerPrefs::GetString(key));
    initialized = true;
    return;
  }
  WebOptions o;
  o.httpsOnly = true;
  o.timeoutSeconds = 30;
  o.maxBodyBytes = maxListBytes;
  configRequest = WebRequest::Get(CloudSave_Utils::GetUrlWithSecureProtocol(configPath), o);
}

void GamesPromoConfig::StepDownload() {
  if (!configRequest || !configRequest->isDone()) return;
  std::shared_ptr<WebRequest> r = std::move(configRequest);
  configRequest = nullptr;
  // Set on failure too: there is no second try in this run, but nothing gets stored, so the next
  // run asks again.
  initialized = true;
  if (r->failed()) {
    LogError("Finished downloading config - error " + r->error());
    return;
  }
  std::string text = Str::ToValidUtf8(r->body());
  ReadConfig(text);
  // A reply without a single game (an error page with status 200) must not stand in for
  // this version's list in every later run.
  if (games->empty()) {
    LogError("Finished downloading config - no games in it, not kept");
    return;
  }
  PlayerPrefs::SetString(storedKeyPrefix + configVer, text);
}

void GamesPromoConfig::ReadConfig(std::string_view data) {
  newGameID.clear();
  games.emplace();
  // A UTF-8 byte order mark would otherwise become part of the first line's key.
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  // Pictures are file names in the list's folder.
  size_t slash = configPath.rfind('/');
  std::string base = slash == std::string::npos ? configPath : configPath.substr(0, slash + 1);
  std::string own = GameConfig_GetConfigValue ? GameConfig_GetConfigValue("GameID") : "";
  Reader reader(base, own, Trl_GetCurrentLanguageCode ? Trl_GetCurrentLanguageCode() : "");

  // Configuration entries "GamesPromo_KEY" come before the list's first line, so the
  // configuration can name the new game ahead of the list.
  if (GameConfig_GetConfigKeysAndValuesStartingWith) {
    // "GamesPromo_NewGameID" with the value X is read as the line "NewGameID=X". The keys returned
    // must start with the prefix, since substr cuts it off by length alone.
    TwoStringArrays extra = GameConfig_GetConfigKeysAndValuesStartingWith(configPrefix);
    for (size_t i = 0; i < extra.keys.size() && i < extra.values.size(); ++i)
      reader.Line(
          extra.keys[i].substr(std::string_view(configPrefix).size()) + "=" + extra.values[i], 0);
  }
  std::string text = Str::Replace(data, "\r\n", "\n");
  int number = 0;
  for (const std::string& line : Str::Split(text, '\n')) reader.Line(line, ++number);
  reader.Finish();
}

void GamesPromoConfig::Describe(TypeBuilder<GamesPromoConfig>&) {}
