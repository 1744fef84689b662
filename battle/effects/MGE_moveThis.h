#pragma once
#include "engine/core/Component.h"

// Effect helper: moves its object at a steady speed, along its own axes when `local`.
class MGE_moveThis : public engine::Component {
 public:
  float translationSpeedX = 0;
  float translationSpeedY = 1;
  float translationSpeedZ = 0;
  bool local = true;

  void Update() override;
  static void Describe(engine::TypeBuilder<MGE_moveThis>& t);
};
