#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// The progress of one mode for the main menu: missions finished and stars earned.
class ModeStats : public engine::Component {
 public:
  int difficulty = 0;  // the mode it reports

  void Start() override;
  static void Describe(engine::TypeBuilder<ModeStats>& t);
};
