#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One screen mode a monitor offers.
struct Resolution {
  int width = 0, height = 0;  // pixels
  int refreshRate = 0;        // Hz
  bool operator==(const Resolution&) const = default;
};

// A monitor: its desktop size and the full-screen modes it offers.
struct Monitor {
  std::string name;
  int systemWidth = 0, systemHeight = 0;
  std::vector<Resolution> resolutions;  // ascending by size, then by refresh rate
};

// The displays the game can show on and the screen mode it uses: resolution, full screen
// or window, the graphics quality level and whether the screen may sleep. With a window
// open the window module applies the changes; headless runs (and tests) keep them here,
// over monitors taken from the device profile or set by the test.
class Display {
 public:
  static const std::vector<Monitor>& monitors();
  static void SetMonitors(std::vector<Monitor> monitors);
  // The modes of the monitor the game shows on; empty when it offers none.
  static std::vector<Resolution> resolutions();
  // The screen's size now, with the display's refresh rate.
  static Resolution currentResolution();
  // The monitor the game shows on (an index into monitors()).
  static int currentMonitor();
  static void SetCurrentMonitor(int index);
  static bool fullScreen();
  // Sets the screen to that size, in a window or full screen. Full screen covers the whole
  // monitor: the screen then becomes its desktop size.
  static void SetResolution(int width, int height, bool fullScreen);

  // Graphics quality: more levels draw smoother edges.
  static const std::vector<std::string>& qualityNames();
  static int qualityLevel();
  static void SetQualityLevel(int level);

  // The screen stays on while the game runs (no dimming or sleep).
  static void SetNeverSleep(bool on);
  static bool neverSleep();

  // The stored preferences read when the window opens, so that a restart shows the same
  // way: full-screen mode (1 a full-screen window, 3 a window), size, monitor, quality.
  static constexpr const char* prefFullScreenMode = "Screen.FullScreenMode";
  static constexpr const char* prefWidth = "Screen.Width";
  static constexpr const char* prefHeight = "Screen.Height";
  static constexpr const char* prefMonitor = "Screen.Monitor";
  static constexpr const char* prefQuality = "Screen.Quality";
  static constexpr int fullScreenWindowMode = 1;
  static constexpr int windowedMode = 3;

  // How an open window reads its monitors and state and applies a mode; without one the
  // screen's size is set directly.
  struct Backend {
    std::function<std::vector<Monitor>()> readMonitors;
    std::function<int()> currentMonitor;
    std::function<bool()> isFullScreen;
    std::function<void(int width, int height, bool fullScreen)> setResolution;
  };
  static void SetBackend(Backend backend);

  // Monitors from the device profile again, a window, the highest quality, may sleep.
  static void Reset();
};

}  // namespace engine
