#include "engine/io/Application.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

namespace {
std::string& Dir() {
  static std::string d;
  return d;
}
bool quitting = false;
bool launchBrowser = false;
std::vector<std::string>& Opened() {
  static std::vector<std::string> v;
  return v;
}
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  return s.size() >= n && Str::EqualsIgnoreCase(s.substr(0, n), prefix);
}
}  // namespace

const std::string& Application::persistentDataPath() { return Dir(); }

void Application::SetPersistentDataPath(std::string dir) {
  std::error_code ec;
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

bool Application::IsOpenableURL(const std::string& url) {
  size_t schemeEnd;
  if (StartsWithNoCase(url, "http://"))
    schemeEnd = 7;
  else if (StartsWithNoCase(url, "https://"))
    schemeEnd = 8;
  else
    return false;
  if (url.size() == schemeEnd) return false;  // no host
  // Blanks and control characters have no place in an address and could confuse the opener.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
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

}  // namespace engine
