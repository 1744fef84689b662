#pragma once
#include "engine/core/Component.h"

// Removes its object on Amazon builds; elsewhere removes only itself.
class DestroyOnAmazon : public engine::Component {
 public:
  void Awake() override;
  static void Describe(engine::TypeBuilder<DestroyOnAmazon>&) {}
};
