#pragma once
#include "engine/core/Component.h"

// A propeller or fan: starts at a random angle and spins about its own z axis.
class smiglo : public engine::Component {
 public:
  float speed = 300;  // degrees per second

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<smiglo>& t);
};
