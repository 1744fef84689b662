#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
}

// Sets the battle's height fog: the global shader values every fogged material reads.
class SetupFog : public engine::Component {
 public:
  engine::Color fogColor{1, 1, 1, 1};
  float fogBase = -10;
  float fogHeight = 1;
  std::shared_ptr<engine::Texture> fogTexture;
  float fogUVMul = 1;
  bool onAwake = false;  // at wake-up rather than at start

  void Setup();

  void Awake() override;
  void Start() override;
  static void Describe(engine::TypeBuilder<SetupFog>& t);
};
