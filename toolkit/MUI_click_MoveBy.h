#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Each "Click" moves the listed objects by `moveBy` and the next one moves them back.
class MUI_click_MoveBy : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectToMove;
  engine::Vector3 moveBy{};
  float sign = 1;

  void Click();
  static void Describe(engine::TypeBuilder<MUI_click_MoveBy>& t);
};
