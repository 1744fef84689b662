#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

// The map's description of the Nightmare mode, shown only in that mode.
class DifficultyLevelMapDescription : public engine::Component {
 public:
  engine::Color textColor{1, 1, 1, 1};

  void Start() override;
  static void Describe(engine::TypeBuilder<DifficultyLevelMapDescription>& t);

 private:
  engine::Task Run();
};
