#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A helicopter of the scenery: its rotor winds down from the scene's start until it
// stands still. Its flight to a point has no caller in this game.
class Helicopter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rotor;
  float rotorSpeed = 180;  // degrees per second
  float speed = 5;         // flight speed
  engine::Vector3 target;
  int state = 0;  // 0 winding down, 1 still, 2 flying

  void SetTarget(engine::Vector3 t);
  void Update() override;
  static void Describe(engine::TypeBuilder<Helicopter>& t);
};
