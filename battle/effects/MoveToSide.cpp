/*
 * Rescales local x once at start by the screen's shape against 4:3: on 16:9, x = 3 becomes 4.
 */
#include "battle/effects/MoveToSide.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

using namespace engine;

void MoveToSide::Start() {
  if (Screen::height() <= 0) return;
  Vector3 p = transform()->localPosition;
  p.x = p.x * 0.75f * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  transform()->localPosition = p;
}
