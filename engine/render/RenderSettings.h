#pragma once
#include "engine/core/Math.h"

namespace engine {

// Lighting values of the loaded scene that every renderer shares.
class RenderSettings {
 public:
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  static void Reset() { ambientLight = Color{0.2f, 0.2f, 0.2f, 1}; }
};

}  // namespace engine
