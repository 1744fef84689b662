#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// Switches on a police car's flashing lights a moment after the battle starts (each car
// at its own moment), then removes itself.
class Police_StartLights : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Task Lights();
};
