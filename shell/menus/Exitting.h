#pragma once
#include "engine/core/Component.h"

// Quits the game on its first frame.
class Exitting : public engine::Component {
 public:
  void Start() override;
};
