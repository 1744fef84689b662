#pragma once
#include "engine/core/Component.h"

// Undoes a non-uniform scale of the parents so its glyphs keep their shape: the text's
// world x and y scales end up equal.
class MUI_setup_TextScale : public engine::Component {
 public:
  void Calculate();
  // First resets the text to character size 1, font size 30 and local y scale 0.2.
  void CalculateAuto();

  void Start() override { Calculate(); }
  static void Describe(engine::TypeBuilder<MUI_setup_TextScale>& t);
};
