/*
 * Answers questions about the device through the Android runtime and keeps the answers in static
 * members. The feature and keyboard queries are made once, and a failure then counts as "no"; the
 * folded-keyboard answer expires, and the SDK level is kept only on success. The keyboard
 * questions build on google_4_PC and google_ChromeOS, so without the google flag they all answer
 * false.
 */
#include "toolkit/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/scene/Resources.h"

using namespace engine;

namespace {
// One cached system-feature query with its log lines.
bool FeatureQuery(bool& checked, bool& ret, const char* feature, const std::string& shortName,
                  const std::string& errorName, const std::string& retName) {
  if (!checked) {
    // Marked before asking, so a failed query is not repeated and false stands until
    // ResetForTests.
    checked = true;
    ret = false;
    Log::Info("Platform: obtaining " + shortName + " start");
    BridgeAnswer a = Device::HasSystemFeature(feature);
    if (a.value) {
      ret = *a.value != 0;
      Log::Info("Platform: obtaining " + shortName + " end = " + Num::Format(ret));
    } else {
      Log::Error("get " + errorName + " exception " + a.error);
    }
    Log::Info(retName + "=" + Num::Format(ret));
  }
  return ret;
}
}  // namespace

bool Platform::google_4_PC() {
  // The flag is tested ahead of the cache, so flipping it takes effect even when an answer is
  // already stored.
  if (!google) return false;
  return FeatureQuery(google_4_PC_checked, google_4_PC_ret,
                      "com.google.android.play.feature.HPE_EXPERIENCE", "feature.HPE_EXPERIENCE",
                      "google_4_PC", "google_4_PC_ret");
}

bool Platform::google_ChromeOS() {
  if (!google) return false;
  return FeatureQuery(google_ChromeOS_checked, google_ChromeOS_ret, "org.chromium.arc",
                      "org.chromium.arc", "google_ChromeOS", "google_ChromeOS_ret");
}

bool Platform::keyboardAvailable() {
  // A Google Play Games on PC device counts as having a keyboard without being asked; the
  // configuration is read only on ChromeOS.
  if (google_4_PC()) return true;
  if (!google_ChromeOS()) return false;
  if (!keyboard_checked) {
    keyboard_checked = true;
    keyboard_ret = false;
    Log::Info("Platform: obtaining keyboard");
    BridgeAnswer a = Device::ConfigurationField("keyboard");
    if (a.value) {
      Log::Info("Platform: obtaining keyboard=" + std::to_string(*a.value));
      keyboard_ret = *a.value == 2;  // Configuration.KEYBOARD_QWERTY
    } else {
      Log::Error("Platform: get keyboard exception " + a.error);
    }
    Log::Info("Platform: keyboard_ret=" + std::string(Num::Format(keyboard_ret)));
  }
  return keyboard_ret;
}

bool Platform::ChromeOS_keyboard_folded() {
  if (!google_ChromeOS()) return false;
  double now = Time::realtimeAsDouble();
  if (now - keyboard_folded_lastTime <= 3.0) return keyboard_folded_ret;
  // Stored before the query, so a failure also stands, as false, for 3 seconds: an answer from
  // 10.0 is used up to 13.0, and a read at 13.5 asks again.
  keyboard_folded_lastTime = now;
  keyboard_folded_ret = false;
  Log::Info("Platform: obtaining ChromeOS_keyboard_folded");
  BridgeAnswer a = Device::ConfigurationField("hardKeyboardHidden");
  if (a.value) {
    Log::Info("Platform: obtaining hardKeyboardHidden=" + std::to_string(*a.value));
    keyboard_folded_ret = *a.value == 2;  // Configuration.HARDKEYBOARDHIDDEN_YES
  } else {
    Log::Error("Platform: get ChromeOS_keyboard_folded exception " + a.error);
  }
  Log::Info("Platform: keyboard_folded_ret=" + std::string(Num::Format(keyboard_folded_ret)));
  return keyboard_folded_ret;
}

bool Platform::mouseAvailable() { return Device::profile().hasMouse; }

std::optional<int> Platform::GetAndroidVersion() {
  // -1 stands for "no answer yet".
  if (androidVersionCached != -1) return androidVersionCached;
  BridgeAnswer a = Device::StaticIntField("android.os.Build$VERSION", "SDK_INT");
  if (!a.value) return std::nullopt;
  androidVersionCached = *a.value;
  return androidVersionCached;
}

void Platform::CheckDevMode() {
  if (devModeChecked) return;
  // Set whether or not the file is found, so one added later goes unnoticed in this run.
  devModeChecked = true;
  std::string path = Application::persistentDataPath();
  // The empty case is tested first because back() on an empty string is undefined.
  if (path.empty() || path.back() != '/') path += "/";
  path += "dev_mode";
  auto text = ReadFile(path);
  // Reading the file successfully is what turns the mode on; its contents are kept but not
  // examined here.
  if (!text) return;
  dev_mode = true;
  dev_mode_contents = *text;
  Log::Info("#CheckDevMode dev_mode on, dev_mode_contents.Length=" +
            std::to_string(Str::CodePointCount(dev_mode_contents)));
}

void Platform::ResetForTests() {
  android = google = true;
  amazon = amazonAppstore = amazonUnderground = udp_huawei = false;
  iOS = winStore = winPhone = winStandalone = macOsStandalone = linuxStandalone = webGL = false;
  steam = noAds = inappsForGold = noIAPshop = false;
  dev_mode = false;
  dev_mode_contents.clear();
  devModeChecked = false;
  google_4_PC_ret = google_4_PC_checked = false;
  google_ChromeOS_ret = google_ChromeOS_checked = false;
  keyboard_ret = keyboard_checked = false;
  keyboard_folded_ret = false;
  // Far enough before zero that the next read asks again even right after startup.
  keyboard_folded_lastTime = -100;
  androidVersionCached = -1;
}
