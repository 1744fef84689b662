#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Renderer;
}

// Flickers a texture strip (fire, a screen) by stepping its main texture's offset along x
// every `time` seconds, each copy from a random frame and at its own pace.
class OffsetTexture : public engine::Component {
 public:
  float step = 0.25f;
  float time = 0.05f;
  engine::Ref<engine::Renderer> r;  // its own renderer when not set

  void Start() override;
  static void Describe(engine::TypeBuilder<OffsetTexture>& t);

 private:
  engine::Task Offset();
  void Apply(float offset);
};
