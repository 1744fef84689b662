/*
 * Answers questions about the device from one in-memory profile that starts as "pc". A successful
 * UseProfile copies a freshly built profile over it, dropping edits made through mutableProfile.
 * The Android queries read that same profile, and each one raises the query count. The
 * installation identifier is separate: it is cached in memory and kept in the data folder.
 */
#include "engine/io/Device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "engine/core/Strings.h"
#include "engine/io/Application.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
// Profiles are assigned into this one object, so a reference obtained from profile() shows the new
// values after a switch.
DeviceProfile& Current() {
  static DeviceProfile p = Device::NamedProfile("pc");
  return p;
}
int queries = 0;
std::string& CachedId() {
  static std::string id;
  return id;
}
}  // namespace

DeviceProfile Device::NamedProfile(std::string_view name, bool* found) {
  DeviceProfile p;
  if (found) *found = true;
  if (Str::EqualsIgnoreCase(name, "phone")) {
    p.name = "phone";
    p.keyboard = 1;
    p.hardKeyboardHidden = 2;
    p.screenWidth = 2400;
    p.screenHeight = 1080;
    p.dpi = 400;
    p.safeArea = {80, 0, 2240, 1080};
    p.hasMouse = false;
    p.hasTouch = true;
  } else if (Str::EqualsIgnoreCase(name, "chromeos")) {
    p.name = "chromeos";
    p.systemFeatures = {"org.chromium.arc"};
    p.keyboard = 2;
    p.hardKeyboardHidden = 1;
    p.sdkInt = 30;
    p.screenWidth = 1366;
    p.screenHeight = 768;
    p.dpi = 135;
    p.safeArea = {0, 0, 1366, 768};
    p.hasTouch = true;
  } else {
    // An unknown name still yields the PC profile; only the found flag tells it apart from a real
    // "pc".
    if (found) *found = Str::EqualsIgnoreCase(name, "pc");
    p.name = "pc";
    p.systemFeatures = {"com.google.android.play.feature.HPE_EXPERIENCE"};
    p.keyboard = 2;
    p.sdkInt = 30;
  }
  return p;
}

const DeviceProfile& Device::profile() { return Current(); }
DeviceProfile& Device::mutableProfile() { return Current(); }

bool Device::UseProfile(std::string_view name) {
  bool found = false;
  DeviceProfile p = NamedProfile(name, &found);
  if (found) Current() = p;
  return found;
}

// Tries memory, then the file, then makes a new identifier. Set the data folder before the first
// call: without one, the new identifier is cached and not written.
std::string Device::deviceUniqueIdentifier() {
  std::string& id = CachedId();
  if (!id.empty()) return id;
  const std::string& dir = Application::persistentDataPath();
  std::string path = dir.empty() ? std::string() : dir + "/device_id";
  // Only a text of exactly 32 bytes is accepted; a file of another length is replaced by a new
  // identifier.
  if (!path.empty())
    if (auto text = ReadFile(path); text && text->size() == 32) return id = *text;
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  // Each draw gives one hex digit, so 32 digits carry 4 bits each, 128 in all.
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  if (!path.empty()) {
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ssize_t w = ::write(fd, id.data(), id.size());
      (void)w;
      ::close(fd);
    }
  }
  return id;
}

// Counted before the failure check, so failed queries count too. A missing feature is a valid
// answer of 0, not an error.
BridgeAnswer Device::HasSystemFeature(std::string_view feature) {
  ++queries;
  const DeviceProfile& p = Current();
  if (!p.queryFailure.empty()) return {std::nullopt, p.queryFailure};
  return {p.systemFeatures.count(std::string(feature)) ? 1 : 0, {}};
}

BridgeAnswer Device::ConfigurationField(std::string_view field) {
  ++queries;
  const DeviceProfile& p = Current();
  if (!p.queryFailure.empty()) return {std::nullopt, p.queryFailure};
  if (field == "keyboard") return {p.keyboard, {}};
  if (field == "hardKeyboardHidden") return {p.hardKeyboardHidden, {}};
  // An unknown field is an error without a value, so it cannot be mistaken for a setting of 0.
  return {std::nullopt, "java.lang.NoSuchFieldError: " + std::string(field)};
}

BridgeAnswer Device::StaticIntField(std::string_view className, std::string_view field) {
  ++queries;
  const DeviceProfile& p = Current();
  if (!p.queryFailure.empty()) return {std::nullopt, p.queryFailure};
  if (className == "android.os.Build$VERSION" && field == "SDK_INT") return {p.sdkInt, {}};
  return {std::nullopt, "java.lang.NoSuchFieldError: " + std::string(field)};
}

BridgeAnswer Device::GetLaunchIntentForPackage(std::string_view package) {
  ++queries;
  const DeviceProfile& p = Current();
  if (!p.queryFailure.empty()) return {std::nullopt, p.queryFailure};
  return {p.installedPackages.count(std::string(package)) ? 1 : 0, {}};
}

int Device::queryCount() { return queries; }
void Device::ResetQueryCount() { queries = 0; }

void Device::Reset() {
  Current() = NamedProfile("pc");
  queries = 0;
  // Clears only the cached copy; the stored file stays, so the next call can read the same
  // identifier back.
  CachedId().clear();
}

}  // namespace engine
