/*
 * Adds a colour offset to the scene-wide ambient light once, channel by channel, then drops the
 * component so that it cannot add the offset again.
 */
#include "shell/widgets/AmbientLightChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

void AmbientLightChange::Start() {
  Color a = RenderSettings::ambientLight;
  RenderSettings::ambientLight = Color{a.r + color.r, a.g + color.g, a.b + color.b, a.a + color.a};
  Destroy(this);
}

void AmbientLightChange::Describe(TypeBuilder<AmbientLightChange>& t) {
  t.Field("color", &AmbientLightChange::color);
}
