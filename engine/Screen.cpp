/*
 * Answers screen queries from the device profile and keeps only the orientation here, so
 * SetOrientation leaves width and height as they were.
 */
#include "engine/Screen.h"

#include "engine/Device.h"

namespace engine {

namespace {
ScreenOrientation orient = ScreenOrientation::LandscapeLeft;
}

int Screen::width() { return Device::profile().screenWidth; }
int Screen::height() { return Device::profile().screenHeight; }
float Screen::dpi() { return Device::profile().dpi; }
Rect Screen::safeArea() { return Device::profile().safeArea; }
int Screen::refreshRate() { return Device::profile().refreshRate; }
ScreenOrientation Screen::orientation() { return orient; }
void Screen::SetOrientation(ScreenOrientation o) { orient = o; }
void Screen::SetSize(int w, int h) {
  DeviceProfile& p = Device::mutableProfile();
  p.screenWidth = w;
  p.screenHeight = h;
  // A resize makes the whole window the safe area: 800 by 600 gives {0, 0, 800, 600}.
  p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
