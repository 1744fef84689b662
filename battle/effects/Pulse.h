#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Makes a HUD element throb while on: its scale swings round 1.1 times the scale it had
// when the pulse began, and comes back to that scale when the pulse stops.
class Pulse : public engine::Component {
 public:
  engine::Vector3 startScale;
  bool pulse = false;

  void PulseOn();   // "PulseOn"
  void PulseOff();  // "PulseOff"

  void Update() override;
  static void Describe(engine::TypeBuilder<Pulse>& t);
};
