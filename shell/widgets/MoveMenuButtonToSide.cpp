/*
 * Shifts the button once at start, in proportion to the screen's aspect ratio.
 */
#include "shell/widgets/MoveMenuButtonToSide.h"

#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"

using namespace engine;

void MoveMenuButtonToSide::Start() {
  if (Screen::height() <= 0) return;
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // 4/9 is 16/9 - 4/3, so 16:10 gives (1.6 - 1.333) / 0.444 = 0.6 of the offset; screens narrower
  // than 4:3 shift the other way.
  transform()->localPosition.x += (aspect - 4.0f / 3.0f) / (4.0f / 9.0f) * offset;
}

void MoveMenuButtonToSide::Describe(TypeBuilder<MoveMenuButtonToSide>& t) {
  t.Field("offset", &MoveMenuButtonToSide::offset);
}
