#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Shows one cell of a texture atlas: x = cells per row, y = rows, z = cell number
// (counted from the top left, row by row). Writes the shared material, so every user of
// it changes. Runs at start and on "Calculate".
class MaterialOffset : public engine::Component {
 public:
  engine::Vector3 tile{2, 2, 0};   // "_MainTex"
  engine::Vector3 aTile{2, 2, 0};  // "_AlphaTex"

  void Calculate();

  void Start() override { Calculate(); }
  static void Describe(engine::TypeBuilder<MaterialOffset>& t);
};
