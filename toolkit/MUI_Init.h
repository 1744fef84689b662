#pragma once
#include <string>

#include "engine/core/Component.h"

// Loads the stored settings when the scene is built; on the very first run it sets the
// defaults and calls the scene's first-run hook instead.
class MUI_Init : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;

  void Awake() override;
  static void Describe(engine::TypeBuilder<MUI_Init>& t);
};
