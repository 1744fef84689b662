/*
 * Reads and changes the screen values of the shared device profile. No copy is held here, so a
 * setter's change shows in the next getter call.
 */
#include "engine/render/Screen.h"

#include <utility>

#include "engine/io/Device.h"

namespace engine {

int Screen::width() { return Device::profile().screenWidth; }
int Screen::height() { return Device::profile().screenHeight; }
float Screen::dpi() { return Device::profile().dpi; }
Rect Screen::safeArea() { return Device::profile().safeArea; }
int Screen::refreshRate() { return Device::profile().refreshRate; }
ScreenOrientation Screen::orientation() { return Device::profile().orientation; }

void Screen::SetOrientation(ScreenOrientation o) {
  DeviceProfile& p = Device::mutableProfile();
  p.orientation = o;
  if (!p.hasTouch || o == ScreenOrientation::AutoRotation) return;
  bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
  bool tall = p.screenHeight > p.screenWidth;
  // Already the right way round, so nothing is swapped. A 1080 x 1920 screen set to landscape gets
  // past this and becomes 1920 x 1080.
  if (portrait == tall) return;
  std::swap(p.screenWidth, p.screenHeight);
  // Swaps the axes of the rectangle: x 0, y 100, 1080 x 1700 becomes x 100, y 0, 1700 x 1080.
  p.safeArea = {p.safeArea.y, p.safeArea.x, p.safeArea.height, p.safeArea.width};
}

void Screen::SetSize(int w, int h) {
  DeviceProfile& p = Device::mutableProfile();
  p.screenWidth = w;
  p.screenHeight = h;
  // A resize resets the safe area to the whole window, so a custom one has to be set after it.
  p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

void Screen::SetSafeArea(Rect r) { Device::mutableProfile().safeArea = r; }
void Screen::SetDpi(float dpi) { Device::mutableProfile().dpi = dpi; }
DeviceOrientation Screen::deviceOrientation() { return Device::profile().deviceOrientation; }
void Screen::SetDeviceOrientation(DeviceOrientation o) {
  Device::mutableProfile().deviceOrientation = o;
}

}  // namespace engine
