#pragma once
#include "engine/core/Component.h"

// A streak that flies forward at 30 units a second for half a second.
class ArrowFx : public engine::Component {
 public:
  void Start() override;
  void Update() override;
};
