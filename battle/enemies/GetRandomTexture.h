#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

// On an enemy's body parts: a random texture at wake-up, and the frozen look while the
// enemy is frozen ("Freeze" and "UnFreeze").
class GetRandomTexture : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Texture>> textures;
  int rndNr = 0;
  std::string myShader;                    // the material's own shader
  static inline std::string freezeShader;  // "Frozen", loaded on first use

  void Freeze();
  void UnFreeze();

  void Awake() override;
  static void ResetStatics() { freezeShader.clear(); }
  static void Describe(engine::TypeBuilder<GetRandomTexture>& t);
};
