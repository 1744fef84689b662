#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "shell/translation/LanguageVersionData.h"

// Keeps the game configuration and the current language's texts up to date without a new
// build: once a run it downloads the language list from the game's folder on the content
// server, applies the configuration block after "@@@@V2", and when the server holds a
// newer translation of the current language, downloads it, stores it and reloads the
// texts.
class TranslateUpdater : public engine::Component {
 public:
  static constexpr const char* configMarker = "@@@@V2";
  static constexpr const char* listFile = "/languagesV2.txt";

  int defaultVersion = 1104;
  std::string serverUrl;  // the content base; the build's address unless a scene sets one
  static inline std::vector<LanguageVersionData> versions;
  // One pass a run: the main menu's scene brings a copy each time it loads, and every
  // copy after the first removes itself.
  static inline bool ranThisRun = false;

  // The language list read: its entries up to the first malformed one, whether every
  // entry read, and the configuration text after the marker (none without a marker).
  struct LanguageList {
    std::vector<LanguageVersionData> entries;
    bool complete = true;
    std::string badEntry;  // the entry that ended the list
    std::optional<std::string> config;
  };
  static LanguageList ParseLanguageList(std::string_view text);
  // A code from the list as it is compared: every non-ASCII character removed.
  static std::string AsciiOnly(std::string_view code);

  // Deletes the stored translation of the stored language when it is older than the
  // built-in one.
  void ClearOldVersion();

  // The one pass of this run has ended (with or without a download).
  bool IsDone() const { return done_; }

  TranslateUpdater();
  void Start() override;
  static void Describe(engine::TypeBuilder<TranslateUpdater>& t);

 private:
  engine::Task Run();
  engine::Task LoadLanguageVersions();
  engine::Task LoadFromServer(std::string lan, int serverVersion);
  bool done_ = false;
};
