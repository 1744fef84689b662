#pragma once
#include "engine/core/Component.h"

// The molotov's fire: removes its object after the fire time the upgrades give.
class DestroySelfMolotov : public engine::Component {
 public:
  void Start() override;
};
