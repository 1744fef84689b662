/*
 * Moves local x by speed times frame time.
 */
#include "battle/effects/River.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void River::Update() {
  Vector3 p = transform()->localPosition;
  p.x += speed * Time::deltaTime();
  // With the defaults the jump comes past x = 55: 55.5 becomes 20.5, so the overshoot is kept.
  if (startx + p.x > offset) p.x -= offset;
  transform()->localPosition = p;
}

void River::Describe(TypeBuilder<River>& t) {
  t.Field("startx", &River::startx).Field("offset", &River::offset).Field("speed", &River::speed);
}
