#pragma once
#include "engine/core/Component.h"

// Hides its object's renderer when the scene starts (a helper shape visible only while
// editing).
class HideRendererOnStart : public engine::Component {
 public:
  void Start() override;
};
