#pragma once
#include <string>

#include "engine/core/Component.h"

// On "Click", sends the scene-set message to the scene-set object.
class MUI_click_CallFunction : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;

  void Click();

  static void Describe(engine::TypeBuilder<MUI_click_CallFunction>& t);
};
