#pragma once
#include "engine/core/Component.h"

// Retired: a scene that still carries it says so in the log, so it can be taken out.
class ReduceTextSizeIn34 : public engine::Component {
 public:
  void Start() override;
};
