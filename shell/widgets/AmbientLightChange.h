#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Brightens (or tints) the scene's ambient light by `color` when the scene starts, then
// removes itself.
class AmbientLightChange : public engine::Component {
 public:
  engine::Color color{0, 0, 0, 0};

  void Start() override;
  static void Describe(engine::TypeBuilder<AmbientLightChange>& t);
};
