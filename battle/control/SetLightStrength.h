#pragma once
#include "engine/core/Component.h"

// Sets the intensity of its object's light when the scene starts.
class SetLightStrength : public engine::Component {
 public:
  float intensity = 1;
  void Start() override;
  static void Describe(engine::TypeBuilder<SetLightStrength>& t);
};
