#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// An on/off setting bound to the slot B[stateNum]; its material shows the state.
class MUI_Checkbox : public engine::Component {
 public:
  int stateNum = 0;
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;
  std::shared_ptr<engine::Material> materialOff;
  std::shared_ptr<engine::Material> materialOn;

  void ShowState();
  void Click();

  void Start() override;
  static void Describe(engine::TypeBuilder<MUI_Checkbox>& t);
};
