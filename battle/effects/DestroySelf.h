#pragma once
#include "engine/core/Component.h"

// Removes its object `time` seconds (of game time) after it starts: effect templates
// (blood, bursts, sounds) carry it so that each copy goes by itself.
class DestroySelf : public engine::Component {
 public:
  float time = 4;

  void Start() override;
  static void Describe(engine::TypeBuilder<DestroySelf>& t);
};
