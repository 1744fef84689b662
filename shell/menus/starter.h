#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

// Loads the translations, then after 0.3 s of game time activates its object.
class starter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objtostart;

  void Start() override;
  static void Describe(engine::TypeBuilder<starter>& t);

 private:
  engine::Task Run();
};
