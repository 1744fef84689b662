#pragma once
#include "engine/core/Component.h"

// A banner of the battle scene that this edition does not show: it removes its own
// object as soon as it is made.
class ActiveBanner : public engine::Component {
 public:
  void Awake() override;
  static void Describe(engine::TypeBuilder<ActiveBanner>&) {}
};
