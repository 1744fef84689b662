#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/web/WebRequest.h"
#include "shell/config/TwoStringArrays.h"

// The maker's other games that the promotion screens show: a key=value list at the
// configured "GamesPromoFile" address, downloaded once per "GamesPromoVer" and kept in
// the stored preferences, read in the player's language for this build's store. The
// game's own services come in through the four delegates the main menu hands to Init.
// The component is made on demand and goes with its scene; the list and its state live
// for the process.
class GamesPromoConfig : public engine::Component {
 public:
  struct GameInfo {
    bool isNew = false;
    std::string ID;
    std::string title, info, descr, newLabel;
    std::string iconFile;
    std::vector<std::string> screensFiles;
    std::string boundleID;
    std::string installLink;  // in this build's store
    std::string openLink;     // a web page
  };

  static inline std::function<std::string()> Trl_GetCurrentLanguageCode;
  static inline std::function<void(bool)> WWWRequest_SetNewsletterSetting;
  static inline std::function<std::string(const std::string&)> GameConfig_GetConfigValue;
  static inline std::function<TwoStringArrays(const std::string&)>
      GameConfig_GetConfigKeysAndValuesStartingWith;

  static inline engine::Ref<engine::GameObject> instance;
  static inline std::string configPath;
  static inline std::string configVer;
  static inline bool initialized = false;
  static inline std::shared_ptr<engine::WebRequest> configRequest;
  static inline std::optional<std::vector<GameInfo>> games;  // none until read
  static inline std::string newGameID;

  static constexpr const char* storedKeyPrefix = "GamesPromoConfig_";
  static constexpr const char* configPrefix = "GamesPromo_";
  static constexpr size_t maxListBytes = 256u << 10;

  static void Init(
      std::function<std::string()> getCurrentLanguageCodeFunc,
      std::function<void(bool)> setNewsletterSetting,
      std::function<std::string(const std::string&)> getConfigValue,
      std::function<TwoStringArrays(const std::string&)> getConfigKeysAndValuesStartingWith);
  // The list, or none while it is not read (the first call starts its loading).
  static const std::vector<GameInfo>* GetGames();
  static const std::string& GetNewGameID() { return newGameID; }
  // Parses a list text into `games`. Problems are logged with their line in the list.
  static void ReadConfig(std::string_view data);
  static int IndexOf(std::string_view text, char c);
  static void LogError(const std::string& text);
  // Finishes a download that ended; every promotion component calls it each frame.
  static void StepDownload();

  void Start() override;
  void Update() override { StepDownload(); }
  static void Describe(engine::TypeBuilder<GamesPromoConfig>& t);
  static void ResetForTests();
};
