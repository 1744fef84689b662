/*
 * Spins the rotor down frame by frame and, once a target has been given, moves the object toward
 * it at constant speed.
 */
#include "battle/units/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void Helicopter::SetTarget(Vector3 t) {
  target = t;
  // Leaving state 0 early ends the wind-down, so the rotor keeps the speed it had.
  state = 2;
}

void Helicopter::Update() {
  float dt = Time::deltaTime();
  if (GameObject* r = rotor.Get()) r->transform()->Rotate(Vector3(0, -rotorSpeed * dt, 0));
  if (state == 0) {
    // An exponential decay: 180 reaches the cut-off of 5 after about 3.6 seconds.
    rotorSpeed -= rotorSpeed * dt;
    if (rotorSpeed <= 5) {
      rotorSpeed = 0;
      state = 1;
    }
  } else if (state == 2) {
    Transform* t = transform();
    Vector3 d = target - t->position();
    float step = speed * dt;
    t->SetPosition(d.magnitude() <= step ? target : t->position() + d.normalized() * step);
  }
}

void Helicopter::Describe(TypeBuilder<Helicopter>& t) {
  t.Field("rotor", &Helicopter::rotor)
      .Field("rotorSpeed", &Helicopter::rotorSpeed)
      .Field("speed", &Helicopter::speed)
      .Message("SetTarget", &Helicopter::SetTarget);
}
