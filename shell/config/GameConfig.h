#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/config/TwoStringArrays.h"

// The game configuration: an ordered list of key and value texts that steers the
// promotion, the ads, the mission-end offer and outside links without a new build.
// Sources: the built-in text, the last downloaded configuration (stored preference
// "LoadedGameConfig"), and the developer-mode file, whose lines stand in front of both.
// Keys are not unique: lookups ignore case and take the first match.
class GameConfig {
 public:
  using Entry = std::pair<std::string, std::string>;
  using Callback = std::function<void()>;

  static constexpr const char* loadedConfigKey = "LoadedGameConfig";

  // The built-in configuration text (eight lines).
  static std::string BuiltInText();

  static void PreInit();
  static bool HaveConfigValue(std::string_view key);
  static std::string GetConfigValue(std::string_view key);
  // 0 when absent or empty; 0 with an error line when the value is not an integer.
  static int GetConfigValueAsInt(std::string_view key);
  static bool GetConfigValueAsBool(std::string_view key);
  // Invariant number text (a point as decimal mark, "," groups allowed); 0 when absent or
  // empty; 0 with an error line when not a number.
  static float GetConfigValueAsFloat(std::string_view key);
  static std::vector<std::string> GetConfigValues(std::string_view key);
  static TwoStringArrays GetConfigKeysAndValuesStartingWith(std::string_view prefix);

  // Applies a downloaded configuration: stores it, parses it, runs the callbacks.
  static void LoadedConfigFromNet(std::string_view text);

  // Callbacks run after every load, in registration order. A registration carries a
  // token: pass 0 for a new one, or an earlier token to register under the same one
  // (it then runs once per registration). Returns the token used.
  static int RegisterConfigValuesDownloadedCallback(Callback callback, int token = 0);
  // Removes every registration made with the token.
  static void UnregisterConfigValuesDownloadedCallback(int token);

  static bool IsLoaded() { return loaded; }
  static std::vector<Entry> ReadConfigValues(std::string_view text);
  static int IndexOf(std::string_view text, char character);

  // The parsed list (nothing before the first load), for tests and the developer tools.
  static const std::optional<std::vector<Entry>>& Values() { return configValues; }
  // Back to the state of a fresh process, for tests.
  static void ResetForTests();

 private:
  static void CallUpdatedEvent();
  static const Entry* Find(std::string_view key);

  struct Registration {
    int token;
    Callback callback;
  };
  static inline std::optional<std::vector<Entry>> configValues;
  static inline std::vector<Registration> configUpdatedEvents;
  static inline bool loaded = false;
  static inline std::string preInitString;
  static inline bool preInitStringSet = false;
  static inline int nextToken = 1;
};
