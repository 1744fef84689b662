#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

// Lets any drag move its object within a box around its start position.
class MUI_Scroll : public engine::Component {
 public:
  engine::Vector2 size{5, 5};  // full box size; halved at start
  engine::Vector2 startOffset{5, 5};
  float speed = 5;
  engine::Vector3 orgPos{};
  engine::Vector3 center{};

  void ResetScroll();
  engine::Task ScrollToMaxY();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_Scroll>& t);
};
