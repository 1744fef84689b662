/*
 * Waits up to two seconds in a coroutine, then places one copy of the lights where the car stands.
 */
#include "battle/effects/Police_StartLights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"

using namespace engine;

void Police_StartLights::Start() { StartCoroutine(Lights()); }

Task Police_StartLights::Lights() {
  co_await WaitForSeconds(Random::Range(0.0f, 2.0f));
  if (auto lights = Template::LoadAsset("PoliceLights"))  // a missing one is logged there
    Instantiate(*lights, transform()->position(), transform()->rotation());
  // Removes this component alone, not the car, even when no lights were loaded.
  Destroy(this);
}
