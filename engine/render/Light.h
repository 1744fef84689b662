#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

// A light of the scene. It shines while it is enabled on an active object (a lamp's light
// goes out when its object is deactivated); the window lights the scene with the lights
// of `active()`.
class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // point and spot lights
  float spotAngle = 30;  // degrees, spot lights

  // Shining lights in the order they were switched on.
  static const std::vector<Light*>& active();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Light>& t);
};

}  // namespace engine
