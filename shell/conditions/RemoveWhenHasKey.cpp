/*
 * Looks the key up once, in Start; a key stored later does not remove the object.
 */
#include "shell/conditions/RemoveWhenHasKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/PlayerPrefs.h"

using namespace engine;

void RemoveWhenHasKey::Start() {
  if (PlayerPrefs::HasKey(key)) Destroy(gameObject());
}

void RemoveWhenHasKey::Describe(TypeBuilder<RemoveWhenHasKey>& t) {
  t.Field("key", &RemoveWhenHasKey::key);
}
