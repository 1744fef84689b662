/*
 * Holds the display settings in one shared state and routes them to a window backend when its
 * functions are set. Without them, monitors come from the device profile or SetMonitors, and
 * SetResolution sizes Screen directly. The monitor list is read on first need and kept until it is
 * replaced or reset.
 */
#include "engine/render/Display.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/io/Device.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
struct State {
  // Empty means not read yet, which differs from a list that was read and holds no monitors.
  std::optional<std::vector<Monitor>> monitors;
  int monitor = 0;
  bool fullScreen = false;
  int quality = 2;
  bool neverSleep = false;
  Display::Backend backend;
};
State& S() {
  static State s;
  return s;
}

// A desktop monitor of the profile's screen, offering the usual sizes up to its own.
std::vector<Monitor> ProfileMonitors() {
  const DeviceProfile& p = Device::profile();
  Monitor m;
  m.name = "Display 1";
  m.systemWidth = p.screenWidth;
  m.systemHeight = p.screenHeight;
  static const std::pair<int, int> sizes[] = {{800, 600},   {1024, 768},  {1280, 720},
                                              {1280, 800},  {1366, 768},  {1600, 900},
                                              {1920, 1080}, {2560, 1440}, {3840, 2160}};
  for (auto [w, h] : sizes)
    if (w <= p.screenWidth && h <= p.screenHeight) m.resolutions.push_back({w, h, p.refreshRate});
  // The screen's own size is added unless it is the last one that fitted: a 1440x900 screen takes
  // the usual sizes up to 1366x768, then gets 1440x900.
  if (m.resolutions.empty() || m.resolutions.back().width != p.screenWidth ||
      m.resolutions.back().height != p.screenHeight)
    m.resolutions.push_back({p.screenWidth, p.screenHeight, p.refreshRate});
  std::sort(m.resolutions.begin(), m.resolutions.end(),
            [](const Resolution& a, const Resolution& b) {
              if (a.width != b.width) return a.width < b.width;
              if (a.height != b.height) return a.height < b.height;
              return a.refreshRate < b.refreshRate;
            });
  return {m};
}
}  // namespace

// The reference points into the shared state, so don't hold it across SetMonitors, SetBackend or
// Reset.
const std::vector<Monitor>& Display::monitors() {
  State& s = S();
  if (!s.monitors)
    s.monitors = s.backend.readMonitors ? s.backend.readMonitors() : ProfileMonitors();
  return *s.monitors;
}

void Display::SetMonitors(std::vector<Monitor> monitors) {
  S().monitors = std::move(monitors);
  // An index past the end of the new list falls back to the first monitor.
  if (S().monitor >= static_cast<int>(S().monitors->size())) S().monitor = 0;
}

std::vector<Resolution> Display::resolutions() {
  const auto& all = monitors();
  int i = currentMonitor();
  // The index may come from the backend or an unchecked SetCurrentMonitor, so it is tested before
  // use.
  if (i < 0 || i >= static_cast<int>(all.size())) return {};
  return all[i].resolutions;
}

Resolution Display::currentResolution() {
  return {Screen::width(), Screen::height(), Screen::refreshRate()};
}

int Display::currentMonitor() {
  return S().backend.currentMonitor ? S().backend.currentMonitor() : S().monitor;
}
// Stored without a range check; while the backend reports a monitor of its own, currentMonitor()
// returns that one instead.
void Display::SetCurrentMonitor(int index) { S().monitor = index; }
bool Display::fullScreen() {
  return S().backend.isFullScreen ? S().backend.isFullScreen() : S().fullScreen;
}

void Display::SetResolution(int width, int height, bool fullScreen) {
  // A size without area is ignored before anything changes, the full-screen flag included.
  if (width <= 0 || height <= 0) return;
  State& s = S();
  s.fullScreen = fullScreen;
  // The backend gets the size as asked and does the rest; the desktop-size rule below is for runs
  // without one.
  if (s.backend.setResolution) {
    s.backend.setResolution(width, height, fullScreen);
    return;
  }
  const auto& all = monitors();
  // Full screen takes the desktop size: asking for 1280x720 on a 1920x1080 monitor sets 1920x1080.
  // With a bad index or a monitor of unknown width, the requested size stands.
  if (fullScreen && s.monitor >= 0 && s.monitor < static_cast<int>(all.size()) &&
      all[s.monitor].systemWidth > 0) {
    width = all[s.monitor].systemWidth;
    height = all[s.monitor].systemHeight;
  }
  Screen::SetSize(width, height);
}

const std::vector<std::string>& Display::qualityNames() {
  static const std::vector<std::string> names = {"Fast", "Good", "Beautiful"};
  return names;
}

int Display::qualityLevel() { return S().quality; }

void Display::SetQualityLevel(int level) {
  int last = static_cast<int>(qualityNames().size()) - 1;
  // Out-of-range levels go to the nearest end: with three names, 7 becomes 2 and -1 becomes 0.
  S().quality = std::clamp(level, 0, last);
}

void Display::SetNeverSleep(bool on) { S().neverSleep = on; }
bool Display::neverSleep() { return S().neverSleep; }
void Display::SetBackend(Backend backend) {
  S().backend = std::move(backend);
  S().monitors.reset();  // read again from the new source
}

void Display::Reset() {
  // Taken out first, because the assignment below replaces the whole state, backend included. The
  // monitor list comes back empty, so the next monitors() call reads it again.
  Backend keep = std::move(S().backend);  // an open window stays connected
  S() = State{};
  S().backend = std::move(keep);
}

}  // namespace engine
