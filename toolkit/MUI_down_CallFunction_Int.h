#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// On "Down" (the press, not the click), sends the scene-set message with the int `param` to the
// scene-set object.
class MUI_down_CallFunction_Int : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;
  int param = 0;

  void Down();
  void MUI_SetParam(int p) { param = p; }
  void SetObjectToCall(engine::GameObject* g) { objectToCall = g; }
  void SetFunctionToCall(const std::string& f) { functionToCall = f; }
  static void Describe(engine::TypeBuilder<MUI_down_CallFunction_Int>& t);
};
