#pragma once
#include <string>

namespace engine {

class Application {
 public:
  // The folder for everything the game writes (stored preferences, caches, dev_mode).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string dir);  // creates it, mode 0700
  static const std::string& version();
  static void Quit();
  static bool isQuitting();
  static void ResetQuit();
  static bool isEditor() { return false; }
};

}  // namespace engine
