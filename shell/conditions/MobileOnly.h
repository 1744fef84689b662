#pragma once
#include "engine/core/Component.h"

// Keeps its object on Android and iPhone builds (removing only itself); destroys it on
// every other platform.
class MobileOnly : public engine::Component {
 public:
  void Awake() override;
  static void Describe(engine::TypeBuilder<MobileOnly>&) {}
};
