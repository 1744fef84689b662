/*
 * Copies the registered intensity to the light on the same object once, at Start; without a light
 * nothing happens.
 */
#include "battle/control/SetLightStrength.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"

void SetLightStrength::Start() {
  if (auto* l = GetComponent<engine::Light>()) l->intensity = intensity;
}

void SetLightStrength::Describe(engine::TypeBuilder<SetLightStrength>& t) {
  t.Field("intensity", &SetLightStrength::intensity);
}
