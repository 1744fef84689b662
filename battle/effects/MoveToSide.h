#pragma once
#include "engine/core/Component.h"

// Keeps a HUD element at the same place of a wider or narrower screen: its x is authored
// for a 4:3 screen and scaled by the screen's shape.
class MoveToSide : public engine::Component {
 public:
  void Start() override;
};
