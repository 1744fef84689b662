#pragma once
#include "engine/core/Component.h"

// Slides a river's surface along x and jumps it back by `offset` once it has gone past,
// so that a strip of water seems to flow for ever.
class River : public engine::Component {
 public:
  float startx = -20;
  float offset = 35;
  float speed = 2;

  void Update() override;
  static void Describe(engine::TypeBuilder<River>& t);
};
