#pragma once
#include "engine/core/Component.h"

// A nine-slice panel: builds a 4 x 4 vertex mesh in the unit square whose borders keep
// their size in the parent's units whatever the panel's own scale. Runs at start and on
// "Calculate".
class MUI_setup_SliceCorners : public engine::Component {
 public:
  float marginU = 0.2f;  // border size as a fraction of the texture
  float marginV = 0.2f;
  float borderScale = 1;
  bool emptyCenter = false;

  void Calculate();

  void Start() override { Calculate(); }
  static void Describe(engine::TypeBuilder<MUI_setup_SliceCorners>& t);
};
