#pragma once
#include "engine/core/Component.h"

// Puts a fresh copy of the built-in "Player" rig (the battle's scripts) in the scene in
// place of any "Player" the scene holds, then removes itself.
class CreatePlayer : public engine::Component {
 public:
  void Awake() override;
};
