/*
 * Holds the data folder, the version text and the quit flag for the whole process; the folder is
 * empty until SetPersistentDataPath is called.
 */
#include "engine/Application.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace {
std::string& Dir() {
  static std::string d;
  return d;
}
bool quitting = false;
}  // namespace

const std::string& Application::persistentDataPath() { return Dir(); }

void Application::SetPersistentDataPath(std::string dir) {
  std::error_code ec;
  // With an error code passed in, a failure is logged instead of thrown, and the path is stored
  // all the same.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Application: cannot create data folder " + dir + ": " + ec.message());
  ::chmod(dir.c_str(), 0700);
  Dir() = std::move(dir);
}

const std::string& Application::version() {
  static const std::string v = "1.0.0";
  return v;
}

void Application::Quit() { quitting = true; }
bool Application::isQuitting() { return quitting; }
void Application::ResetQuit() { quitting = false; }

}  // namespace engine
