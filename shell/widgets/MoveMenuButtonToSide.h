#pragma once
#include "engine/core/Component.h"

// Moves a menu button toward the side on wide screens: nothing on 4:3, the full `offset`
// (local x, world units) on 16:9, in proportion between and beyond.
class MoveMenuButtonToSide : public engine::Component {
 public:
  float offset = 0;

  void Start() override;
  static void Describe(engine::TypeBuilder<MoveMenuButtonToSide>& t);
};
