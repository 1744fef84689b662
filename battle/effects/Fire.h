#pragma once
#include "engine/core/Component.h"

// A fire effect that burns out: its object goes `time` seconds after it starts.
class Fire : public engine::Component {
 public:
  float time = 10;

  void Start() override;
  static void Describe(engine::TypeBuilder<Fire>& t);
};
