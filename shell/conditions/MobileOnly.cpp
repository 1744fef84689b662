/*
 * Decides once, in Awake, whether the component or its whole object goes.
 */
#include "shell/conditions/MobileOnly.h"

#include "engine/core/GameObject.h"
#include "toolkit/Platform.h"

using namespace engine;

void MobileOnly::Awake() {
  if (Platform::android || Platform::iOS)
    Destroy(this);
  else
    Destroy(gameObject());
}
