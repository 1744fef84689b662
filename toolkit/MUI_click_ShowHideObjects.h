#pragma once
#include <vector>

#include "engine/core/Component.h"

// On "Click", shows the listed objects, then hides the others.
class MUI_click_ShowHideObjects : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectToShow;
  std::vector<engine::Ref<engine::GameObject>> objectToHide;

  void Click();
  static void Describe(engine::TypeBuilder<MUI_click_ShowHideObjects>& t);
};
