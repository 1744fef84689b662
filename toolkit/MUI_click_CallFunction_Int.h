#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// On "Click", sends the scene-set message with the int `param` to the scene-set object.
class MUI_click_CallFunction_Int : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;
  int param = 0;

  void Click();
  void MUI_SetParam(int p) { param = p; }
  void SetObjectToCall(engine::GameObject* g) { objectToCall = g; }
  void SetFunctionToCall(const std::string& f) { functionToCall = f; }
  static void Describe(engine::TypeBuilder<MUI_click_CallFunction_Int>& t);
};
