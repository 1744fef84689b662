/*
 * Shifts its object each frame by three axis speeds, in units per second.
 */
#include "battle/effects/MGE_moveThis.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void MGE_moveThis::Update() {
  float dt = Time::deltaTime();
  // Scaling by frame time keeps the speed independent of the frame rate. In world space, turning
  // the object doesn't change its course.
  transform()->Translate({translationSpeedX * dt, translationSpeedY * dt, translationSpeedZ * dt},
                         local ? Space::Self : Space::World);
}

void MGE_moveThis::Describe(TypeBuilder<MGE_moveThis>& t) {
  t.Field("translationSpeedX", &MGE_moveThis::translationSpeedX)
      .Field("translationSpeedY", &MGE_moveThis::translationSpeedY)
      .Field("translationSpeedZ", &MGE_moveThis::translationSpeedZ)
      .Field("local", &MGE_moveThis::local);
}
