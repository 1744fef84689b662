#include "engine/io/Application.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::string& Dir() {
  static std::string d;
  return d;
}
bool quitting = false;
bool focused = true;
int targetFps = -1;

void Broadcast(const char* message, bool value) {
  // A copy: a receiver may remove objects or load a scene.
  std::vector<Ref<GameObject>> roots(World::Roots().begin(), World::Roots().end());
  for (auto& r : roots)
    if (GameObject* g = r.Get(); g && g->activeInHierarchy())
      g->BroadcastMessage(message, Value(value), SendMessageOptions::DontRequireReceiver);
}
bool launchBrowser = false;
std::vector<std::string>& Opened() {
  static std::vector<std::string> v;
  return v;
}
}  // namespace

const std::string& Application::persistentDataPath() { return Dir(); }

bool Application::MakeFolders(const std::string& dir) {
  std::string made;
  for (const auto& part : std::filesystem::path(dir)) {
    made = (std::filesystem::path(made) / part).string();
    if (part == "/" || part.empty()) continue;
    struct stat st;
    if (::stat(made.c_str(), &st) == 0) continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Error("Application: cannot create folder " + made + ": " + std::strerror(errno));
      return false;
    }
    ::chmod(made.c_str(), 0700);  // mkdir's mode went through the umask
  }
  return true;
}

void Application::SetPersistentDataPath(std::string dir) {
  if (!MakeFolders(dir)) Log::Error("Application: cannot create data folder " + dir);
  // The folder is the user's alone; what the user may do there stays as it was.
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 077)) ::chmod(dir.c_str(), st.st_mode & 0700);
  Dir() = std::move(dir);
}

const std::string& Application::version() {
  static const std::string v = "1.0.0";
  return v;
}

void Application::NotifyFocus(bool on) {
  focused = on;
  Broadcast("OnApplicationFocus", on);
}
void Application::NotifyPause(bool paused) { Broadcast("OnApplicationPause", paused); }
bool Application::isFocused() { return focused; }
int Application::targetFrameRate() { return targetFps; }
void Application::SetTargetFrameRate(int fps) { targetFps = fps > 0 ? fps : -1; }

void Application::Quit() { quitting = true; }
bool Application::isQuitting() { return quitting; }
void Application::ResetQuit() { quitting = false; }

bool Application::IsOpenableURL(const std::string& url) {
  size_t schemeEnd;
  if (Str::StartsWithIgnoreCase(url, "http://"))
    schemeEnd = 7;
  else if (Str::StartsWithIgnoreCase(url, "https://"))
    schemeEnd = 8;
  else
    return false;
  // Blanks and control characters have no place in an address and could confuse the opener.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  // The authority runs to the first "/", "?" or "#"; it must name a host, so that
  // "https:///etc/passwd" and "http://:8080/x" are not handed to the opener.
  std::string authority = url.substr(schemeEnd, url.find_first_of("/?#", schemeEnd) - schemeEnd);
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host = authority;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
    std::string rest = authority.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') return false;
    authority = rest;
  } else if (size_t colon = authority.find(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    authority = authority.substr(colon);
  } else {
    authority.clear();
  }
  // What is left is the port: ":" and digits, or nothing.
  for (size_t i = 1; i < authority.size(); ++i)
    if (authority[i] < '0' || authority[i] > '9') return false;
  return !host.empty();
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Error("Application.OpenURL: refused \"" + url + "\" (only http and https addresses open)");
    return false;
  }
  Opened().push_back(url);
  if (!launchBrowser) return true;
  // Double fork: the browser outlives us without leaving a zombie, and execvp passes the
  // address as one argument, so no shell ever reads it.
  pid_t child = ::fork();
  if (child < 0) {
    Log::Error("Application.OpenURL: cannot start the browser");
    return false;
  }
  if (child == 0) {
    if (::fork() == 0) {
      ::setsid();
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      ::execvp("xdg-open", argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return true;
}

void Application::SetLaunchBrowser(bool on) { launchBrowser = on; }
const std::vector<std::string>& Application::openedURLs() { return Opened(); }
void Application::ClearOpenedURLs() { Opened().clear(); }

void Application::Reset() {
  quitting = false;
  focused = true;
  targetFps = -1;
  launchBrowser = false;
  Opened().clear();
}

}  // namespace engine
