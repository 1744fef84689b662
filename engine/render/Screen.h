#pragma once
#include "engine/core/Math.h"
#include "engine/io/Device.h"  // ScreenOrientation, DeviceOrientation

namespace engine {

// The screen in pixels, as the device profile (or the window) reports it.
class Screen {
 public:
  static int width();
  static int height();
  // Dots per inch; 0 when the device does not tell.
  static float dpi();
  // The part of the screen clear of notches and rounded corners, in pixels from the
  // bottom left.
  static Rect safeArea();
  static int refreshRate();
  static ScreenOrientation orientation();
  // Turns the picture. A handheld (touch) device then swaps its width and height (and
  // safe area) between the portrait and landscape families; a desktop window keeps them.
  static void SetOrientation(ScreenOrientation o);
  static void SetSize(int w, int h);  // a window resize
  static void SetSafeArea(Rect r);
  static void SetDpi(float dpi);
  static DeviceOrientation deviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation o);  // the sensor's report
};

}  // namespace engine
