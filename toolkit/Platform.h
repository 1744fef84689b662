#pragma once
#include <optional>
#include <string>

// The build, store and edition flags of this build (the Android edition for the Google
// store) and the device queries that go through the Android runtime, each cached.
// The flags are fixed for a build; tests may flip them to exercise another edition.
class Platform {
 public:
  static inline bool android = true;
  static inline bool google = true;
  static inline bool amazon = false, amazonAppstore = false, amazonUnderground = false;
  static inline bool udp_huawei = false;
  static inline bool androidAppsClub = false, androidLeTang = false, androidXiaomi = false;
  static inline bool iOS = false;
  static inline bool winStore = false, winPhone = false, winStandalone = false;
  static inline bool macOsStandalone = false, linuxStandalone = false, webGL = false;
  static inline bool steam = false;
  static inline bool noAds = false;
  static inline bool inappsForGold = false, noIAPshop = false;
  static inline bool noRewardAds = false, isDeviceSimulator = false;
  static inline bool testScreenshotsActive = false, testScreenshotsMobilesScale = false;
  static inline bool testScreenshotsNoTripHours = false, testVersionWithoutSaves = false;
  static constexpr const char* str0xA0 = "\xC2\xA0";  // no-break space
  static constexpr bool editor = false;
  static constexpr bool udp = false;

  // Developer mode: the file "dev_mode" in the persistent-data folder, read once a run.
  static inline bool dev_mode = false;
  static inline std::string dev_mode_contents;
  static inline bool devModeChecked = false;

  static bool google_4_PC();
  static bool google_ChromeOS();
  static bool keyboardAvailable();
  // Asked again when read more than 3 s of real time after the last query.
  static bool ChromeOS_keyboard_folded();
  static bool mouseAvailable();
  // The Android SDK level; nullopt when the query failed (nothing is cached then).
  static std::optional<int> GetAndroidVersion();
  static void CheckDevMode();

  // Forgets cached answers and restores this build's flags, for tests.
  static void ResetForTests();

 private:
  static inline bool google_4_PC_ret = false, google_4_PC_checked = false;
  static inline bool google_ChromeOS_ret = false, google_ChromeOS_checked = false;
  static inline bool keyboard_ret = false, keyboard_checked = false;
  static inline bool keyboard_folded_ret = false;
  static inline double keyboard_folded_lastTime = -100;
  static inline int androidVersionCached = -1;
};
