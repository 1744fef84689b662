#pragma once
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class GLRenderer;

// The game's window: SDL2 with an OpenGL 3.3 core context. While it is open, every frame
// of the world ends by drawing the rendering state, showing it and reading the window's
// events into the input model (mouse, wheel, keys in the classic codes, typed text,
// touches, the copy buffer), the screen's size and dots per inch, and the focus and
// pause notices. Headless runs never open it.
class Window {
 public:
  struct Options {
    int width = 1280, height = 720;
    std::string title = "Gravewatch";
    bool vsync = true;    // wait for the display between frames
    bool hidden = false;  // made but not shown (tests that only read pixels)
    bool fullScreen = false;  // covers the monitor at its desktop mode
    int monitor = 0;          // the display it opens on (0 when there is no such display)
  };
  // False, with an error line, when no window or context can be made.
  static bool Open(const Options& o);
  static void Close();
  static bool IsOpen();
  // Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayPresent();

  // Reads pending events now (the frame end does it too).
  static void PollEvents();
  // True once the player closed the window.
  static bool CloseRequested();
  static void Resize(int width, int height);
  // The last drawn frame, and saving it as a PNG file.
  static bool ReadFrame(Image& out);
  static bool SaveScreenshot(const std::string& path);
  // The display's refresh rate in Hz (60 when it does not say).
  static int DisplayRefreshRate();
  static GLRenderer* renderer();
  // Draws and shows a frame; the frame end does it.
  static void Present();
};

}  // namespace engine
