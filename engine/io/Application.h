#pragma once
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  // The folder for everything the game writes (stored preferences, caches, dev_mode).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string dir);  // creates it, mode 0700
  // Creates a folder and every missing folder above it, each with mode 0700 whatever the
  // process umask; false (with an error line) when one cannot be made.
  static bool MakeFolders(const std::string& dir);
  static const std::string& version();
  static void Quit();
  static bool isQuitting();
  static void ResetQuit();
  static bool isEditor() { return false; }

  // Focus and pause notices from the window: every active object hears
  // "OnApplicationFocus" or "OnApplicationPause" with the new state (no receiver needed).
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);
  static bool isFocused();
  // Frames per second the game asks for; -1 (the default) follows the display.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Opens an http or https address in the system browser, started without a shell.
  // Any other address is refused with an error line. Every accepted address is recorded;
  // the browser starts only once SetLaunchBrowser(true) was called (a window is open),
  // so headless runs and tests never start one.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableURL(const std::string& url);
  static void SetLaunchBrowser(bool on);
  static const std::vector<std::string>& openedURLs();
  static void ClearOpenedURLs();
  // Not quitting, no browser, no opened addresses; the data folder stays.
  static void Reset();
};

}  // namespace engine
