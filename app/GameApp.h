#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The gravewatch executable: reads its flags, sets up the engine and runs the frame loop
// in a window when a display is there (else, or with --headless, without one), or a
// scenario script.
class GameApp {
 public:
  struct Options {
    bool headless = false;  // forced with --headless; without a display there is no window
    int windowWidth = 1280, windowHeight = 720;
    bool windowSizeGiven = false;  // --window was given: it wins over the stored size
    std::string dataDir;           // persistent-data folder
    std::string profile = "pc";
    long frames = -1;  // -1: until the game quits
    std::string script;
    std::optional<uint32_t> seed;  // fixes the random draws; else a fresh seed each run
    bool help = false;
  };
  // Parses the arguments; false with `error` set for a bad one.
  static bool ParseArgs(int argc, char** argv, Options& o, std::string& error);
  static std::string DefaultDataDir();
  // The window as the player last set it in the display settings (size, full screen,
  // monitor), unless the command line chose a size; and the stored graphics quality.
  static void ApplyStoredDisplay(const Options& o, int& width, int& height, bool& fullScreen,
                                 int& monitor);
  static int Main(int argc, char** argv);
};
