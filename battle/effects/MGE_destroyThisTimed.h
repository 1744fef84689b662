#pragma once
#include "engine/core/Component.h"

// Effect helper: removes its object `destroyTime` seconds after it starts.
class MGE_destroyThisTimed : public engine::Component {
 public:
  float destroyTime = 5;

  void Start() override;
  static void Describe(engine::TypeBuilder<MGE_destroyThisTimed>& t);
};
