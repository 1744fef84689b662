#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Effect helper: fades its material's tint out at `fadeSpeed` per second.
class MGE_materialAlphaFader : public engine::Component {
 public:
  float fadeSpeed = 1;
  float beginTintAlpha = 0.5f;
  engine::Color myColor{1, 1, 1, 1};

  void Update() override;
  static void Describe(engine::TypeBuilder<MGE_materialAlphaFader>& t);
};
