#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

// Effect helper: a rocket that bursts where it first touches something. The collision
// notice "OnCollisionEnter" places `createThis` there, drops the rocket's rigid body (it
// stops flying) and removes the rocket a second later.
class MGE_rocketExplosionOnContact : public engine::Component {
 public:
  std::shared_ptr<engine::Template> createThis;

  void OnCollisionEnter();
  static void Describe(engine::TypeBuilder<MGE_rocketExplosionOnContact>& t);
};
