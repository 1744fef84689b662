#pragma once
#include "engine/render/Screen.h"

// The screen's size in pixels at the moment of the call.
class MUI_Screen {
 public:
  static int width() { return engine::Screen::width(); }
  static int height() { return engine::Screen::height(); }
};
