#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};
// How the device is held, as its motion sensor reports it.
enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown
};

// What the game may ask of the device it runs on. The Linux build plays the Android
// edition; a profile stands for the device: a phone, Google Play Games on PC, ChromeOS.
struct DeviceProfile {
  std::string name = "pc";
  std::set<std::string> systemFeatures;  // Android package-manager system features
  int keyboard = 1;                      // Configuration.keyboard (1 none, 2 QWERTY)
  int hardKeyboardHidden = 1;            // Configuration.hardKeyboardHidden (1 no, 2 yes)
  int sdkInt = 33;                       // Build.VERSION.SDK_INT
  int screenWidth = 1920, screenHeight = 1080;
  float dpi = 96;
  Rect safeArea{0, 0, 1920, 1080};
  int refreshRate = 60;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  DeviceOrientation deviceOrientation = DeviceOrientation::Unknown;
  bool hasMouse = true;
  bool hasTouch = false;
  std::string systemLanguage = "English";
  std::set<std::string> installedPackages;
  // When set, every Android query fails with this text (a broken bridge).
  std::string queryFailure;
};

// The Android runtime as the game reaches it: each query answers or fails with a text.
struct BridgeAnswer {
  std::optional<int> value;
  std::string error;
};

class Device {
 public:
  static const DeviceProfile& profile();
  static DeviceProfile& mutableProfile();
  // "phone", "pc" (Google Play Games on PC) or "chromeos"; false for another name.
  static bool UseProfile(std::string_view name);
  static DeviceProfile NamedProfile(std::string_view name, bool* found = nullptr);
  // A stored random identifier of this installation.
  static std::string deviceUniqueIdentifier();

  // Android bridge: PackageManager.hasSystemFeature, the resource Configuration's int
  // fields, static int fields such as Build$VERSION.SDK_INT, launch intents.
  static BridgeAnswer HasSystemFeature(std::string_view feature);
  static BridgeAnswer ConfigurationField(std::string_view field);
  static BridgeAnswer StaticIntField(std::string_view className, std::string_view field);
  // PackageManager.getLaunchIntentForPackage: 1 when the package is installed (it has a
  // launch intent), 0 when not, or the bridge's failure.
  static BridgeAnswer GetLaunchIntentForPackage(std::string_view package);
  // Number of bridge queries made, for tests of caching.
  static int queryCount();
  static void ResetQueryCount();
  // The PC profile, no queries counted, the installation id read again on next use.
  static void Reset();
};

}  // namespace engine
