/*
 * Keeps one process-wide list of shining lights, which a light joins when enabled and leaves when
 * disabled. The list holds plain pointers, so a light must be disabled before it is destroyed.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

namespace {
std::vector<Light*>& On() {
  static std::vector<Light*> l;
  return l;
}
}  // namespace

const std::vector<Light*>& Light::active() { return On(); }
void Light::OnEnable() { On().push_back(this); }
void Light::OnDisable() {
  // std::remove keeps the other lights in their order, and a light that is not listed changes
  // nothing.
  auto& l = On();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
