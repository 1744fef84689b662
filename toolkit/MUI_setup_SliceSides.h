#pragma once
#include "engine/core/Component.h"

// A three-slice bar: its end caps show the first and last `margin` of the texture in
// the texture's own proportions, the middle stretches. Runs at start and on "Calculate".
class MUI_setup_SliceSides : public engine::Component {
 public:
  float margin = 0.2f;

  void Calculate();

  void Start() override { Calculate(); }
  static void Describe(engine::TypeBuilder<MUI_setup_SliceSides>& t);
};
