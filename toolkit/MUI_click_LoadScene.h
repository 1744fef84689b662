#pragma once
#include <string>

#include "engine/core/Component.h"

// On "Click", loads the scene-set scene at once (no fade).
class MUI_click_LoadScene : public engine::Component {
 public:
  std::string sceneName;

  void Click();
  static void Describe(engine::TypeBuilder<MUI_click_LoadScene>& t);
};
