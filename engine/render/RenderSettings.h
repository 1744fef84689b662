#pragma once
#include "engine/core/Math.h"

namespace engine {

// Lighting values of the loaded scene that every renderer shares. `fog` is the scene's
// own distance fog switch; the battle turns it off and draws its height fog from the
// global shader values "_FogUV", "_FogMul", "_ColorFog", "_FogBase", "_FogHeight" and
// "_FogTexture" instead.
class RenderSettings {
 public:
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static void Reset() {
    ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    fog = false;
    fogColor = Color{0.5f, 0.5f, 0.5f, 1};
  }
};

}  // namespace engine
