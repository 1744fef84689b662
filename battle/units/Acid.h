#pragma once
#include "engine/core/Component.h"

// An acid pool: every 0.5 s it burns the enemies within 2.5 of it, for as long as its
// object exists.
class Acid : public engine::Component {
 public:
  static constexpr float radius = 2.5f;
  static constexpr float interval = 0.5f;  // seconds of game time

  void Start() override;

 private:
  engine::Task Burn();
};
