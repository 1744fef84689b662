#pragma once
#include "engine/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen in pixels, as the device profile (or the window) reports it.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static int refreshRate();
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
  static void SetSize(int w, int h);  // a window resize
};

}  // namespace engine
