#pragma once
#include <string>

#include "engine/core/Component.h"

// On "Click", sends the scene-set message with its own object's name to the scene-set object.
class MUI_click_CallFunction_SelfName : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;

  void Click();

  static void Describe(engine::TypeBuilder<MUI_click_CallFunction_SelfName>& t);
};
