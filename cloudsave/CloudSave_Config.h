#pragma once
#include <string>

#include "cloudsave/CloudSaveSettings.h"

// The cloud save's settings, fixed at start-up (tests point the address, key and salt at
// their own server).
struct CloudSave_Config {
  static inline std::string gameHashCode = CloudSaveSettings::clientKey;
  static inline std::string URLtoServer = CloudSaveSettings::serverAddress;
  static constexpr bool useEncryption = false;
  static inline std::string md5salt = CloudSaveSettings::saveSalt;
  static constexpr int minPasswordLength = 4;
  static constexpr int backgroundLoginTimeout = 10;  // seconds of game time
  static constexpr int backgroundStoreTimeout = 15;  // seconds of game time
  static constexpr const char* cloudSaveSceneName = "CloudSave";

  // Back to the build's values.
  static void ResetState() {
    gameHashCode = CloudSaveSettings::clientKey;
    URLtoServer = CloudSaveSettings::serverAddress;
    md5salt = CloudSaveSettings::saveSalt;
  }
};

// When on, every request logs its reply text and the store request the progress it sends.
// Request forms (which carry the password digest) are never logged.
struct CloudSave_Debug {
  static inline bool debugLog = false;
};
