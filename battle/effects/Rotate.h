#pragma once
#include "engine/core/Component.h"

// Turns its object about its own x axis at 50 degrees a second (a wheel, a sign).
class Rotate : public engine::Component {
 public:
  void Update() override;
};
