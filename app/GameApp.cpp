/*
 * Turns the command line into Options, sets the engine up from them and then drives frames until
 * something ends the run. Main parses the flags, sets the data folder and device profile,
 * registers the component types, opens the preferences and seeds the random draws before it opens
 * a window from the stored display settings. With a script, a ScenarioRunner steps the frames;
 * otherwise Main's own loop calls World::Frame. A bad flag or unknown profile gives exit code 2, a
 * missing scene or failed scenario 1.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "app/GameTypes.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"

using namespace engine;

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;  // headless fixed frame time, seconds
// Set by the signal handlers and polled by the frame loop; volatile sig_atomic_t is a type a
// handler may write.
volatile std::sig_atomic_t interrupted = 0;

const char* kUsage =
    "usage: gravewatch [--headless] [--window WxH] [--data-dir DIR]\n"
    "                  [--profile phone|pc|chromeos] [--frames N] [--script FILE] [--seed N]\n";
}  // namespace

std::string GameApp::DefaultDataDir() {
  // A variable that is set but empty counts as unset, so the path never starts at the root by
  // accident.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/gravewatch";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.local/share/gravewatch";
  return "./gravewatch-data";
}

bool GameApp::ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the flag. It captures i by reference and moves it on, so the loop does
    // not read the value as a flag of its own.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      if (!value(v)) return false;
      // For "1280x720" the x is at index 4, which gives "1280" and "720". Without an x both
      // numbers stay empty and the size is refused.
      size_t x = v.find('x');
      auto w = x == std::string::npos ? std::nullopt : Num::ParseInt(v.substr(0, x));
      auto h = x == std::string::npos ? std::nullopt : Num::ParseInt(v.substr(x + 1));
      if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) {
        error = "--window needs a size such as 1280x720, not \"" + v + "\"";
        return false;
      }
      o.windowWidth = *w;
      o.windowHeight = *h;
      o.windowSizeGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--profile") {
      if (!value(o.profile)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      auto n = Num::ParseLong(v);
      if (!n || *n < 0) {
        error = "--frames needs a count, not \"" + v + "\"";
        return false;
      }
      o.frames = *n;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      auto n = Num::ParseLong(v);
      if (!n || *n < 0 || *n > 0xFFFFFFFFL) {
        error = "--seed needs a number from 0 to 4294967295, not \"" + v + "\"";
        return false;
      }
      o.seed = static_cast<uint32_t>(*n);
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad argument later in the line still fails.
      o.help = true;
    } else {
      error = "unknown argument \"" + a + "\"";
      return false;
    }
  }
  return true;
}

void GameApp::ApplyStoredDisplay(const Options& o, int& width, int& height, bool& fullScreen,
                                 int& monitor) {
  if (PlayerPrefs::HasKey(Display::prefQuality))
    Display::SetQualityLevel(PlayerPrefs::GetInt(Display::prefQuality));
  // Quality and monitor apply even when --window was given; the return below then leaves width,
  // height and full screen as the caller set them.
  monitor = std::max(0, PlayerPrefs::GetInt(Display::prefMonitor, 0));
  if (o.windowSizeGiven) return;
  int w = PlayerPrefs::GetInt(Display::prefWidth, 0),
      h = PlayerPrefs::GetInt(Display::prefHeight, 0);
  // A stored size the window could never have is left out.
  if (w >= 64 && h >= 64 && w <= 16384 && h <= 16384) {
    width = w;
    height = h;
  }
  fullScreen = PlayerPrefs::GetInt(Display::prefFullScreenMode, Display::windowedMode) ==
               Display::fullScreenWindowMode;
}

int GameApp::Main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, o, error)) {
    std::cerr << "gravewatch: " << error << "\n" << kUsage;
    return 2;
  }
  if (o.help) {
    std::cout << kUsage << ScenarioRunner::HelpText();
    return 0;
  }
  Log::SetEcho(o.script.empty());
  // This is the folder scenes and other content are read from, apart from the persistent folder
  // that --data-dir chooses.
  if (const char* content = std::getenv("GW_DATA_DIR"); content && *content)
    Resources::SetDataPath(content);
  Application::SetPersistentDataPath(o.dataDir.empty() ? DefaultDataDir() : o.dataDir);
  if (!Device::UseProfile(o.profile)) {
    std::cerr << "gravewatch: unknown profile \"" << o.profile << "\" (phone, pc or chromeos)\n";
    return 2;
  }
  RegisterAllTypes();
  PlayerPrefs::Open();
  // The optional itself is tested, not its number, so --seed 0 is a fixed seed too.
  Random::InitState(o.seed ? *o.seed : std::random_device{}());

  std::string first = SceneManager::FirstScene();
  if (first.empty()) {
    std::cerr << "gravewatch: no scene in " << Resources::dataPath() << "/scenes\n";
    return 1;
  }
  // A window when a display is there; a scripted or counted run draws every frame at
  // once instead of waiting for the display.
  bool windowed = false;
  // --frames 0 counts as a fixed run as well. Such runs use kFrameTime for each step and turn
  // vsync off.
  bool fixedSteps = !o.script.empty() || o.frames >= 0;
  if (!o.headless && Window::DisplayPresent()) {
    Window::Options w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    ApplyStoredDisplay(o, w.width, w.height, w.fullScreen, w.monitor);
    w.vsync = !fixedSteps;
    windowed = Window::Open(w);
    if (!windowed) Log::Warning("No window could be opened: running headless");
  }
  std::string mode = windowed ? "window " + std::to_string(Screen::width()) + " x " +
                                    std::to_string(Screen::height())
                              : "headless";
  Log::Info("Gravewatch " + Application::version() + ": " + mode + ", device profile " + o.profile +
            ", data folder " + Application::persistentDataPath() + ", first scene " + first +
            ", random seed " + std::to_string(Random::seed()));
  SceneManager::LoadScene(first);

  int code = 0;
  if (!o.script.empty()) {
    ScenarioRunner runner(std::cout, kFrameTime);
    if (!runner.RunFile(o.script)) {
      std::cerr << "gravewatch: scenario failed: " << runner.error() << "\n";
      code = 1;
    }
  } else {
    // The handlers just set the flag, so the loop ends before its next frame and the shutdown
    // calls below still run.
    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    for (long n = 0; (o.frames < 0 || n < o.frames) && !Application::isQuitting() && !interrupted;
         ++n) {
      float dt = kFrameTime;
      if (windowed && !fixedSteps) {
        // Real time, as a game keeps it; the display's rate paces the loop, and a target
        // frame rate below it waits out the rest of each frame.
        auto now = Clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
      }
      World::Frame(dt);
      int fps = Application::targetFrameRate();
      // Without a window, dt stays 1/60 s, so pacing at 60 keeps game time level with the clock
      // whatever target rate the game set.
      if (!windowed && o.frames < 0) fps = 60;  // headless without --frames keeps real time
      if (fps > 0 && !fixedSteps) {
        // The deadline moves on from the last deadline, not from now, so small oversleeps do not
        // add up; at 60 a step is 1000000 / 60 = 16666 microseconds.
        next += std::chrono::microseconds(1000000 / fps);
        auto now = Clock::now();
        // After a slow frame the deadline restarts at now; otherwise the loop would rush several
        // frames without sleep to catch up.
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
      }
    }
  }
  // The world goes first, so objects being torn down still find the window and the preferences
  // open.
  World::Reset();
  Window::Close();
  PlayerPrefs::Close();  // the store is flushed on the way out, as on a device
  return code;
}
