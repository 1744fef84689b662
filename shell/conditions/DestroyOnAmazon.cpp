/*
 * Tests the platform once, in Awake, and switches the object off before destroying it.
 */
#include "shell/conditions/DestroyOnAmazon.h"

#include "engine/core/GameObject.h"
#include "toolkit/Platform.h"

using namespace engine;

void DestroyOnAmazon::Awake() {
  if (Platform::amazon) {
    gameObject()->SetActive(false);
    Destroy(gameObject());
  } else {
    Destroy(this);
  }
}
