#pragma once
#include "engine/core/Component.h"

// The game-speed label of the battle HUD: the steps from pause to the fastest one bought.
class SetupTimeText : public engine::Component {
 public:
  void Start() override;
};
