/*
 * Sets a single removal timer at start, 5 seconds unless the `destroyTime` field has been given
 * another value.
 */
#include "battle/effects/MGE_destroyThisTimed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void MGE_destroyThisTimed::Start() { Destroy(gameObject(), destroyTime); }

void MGE_destroyThisTimed::Describe(TypeBuilder<MGE_destroyThisTimed>& t) {
  t.Field("destroyTime", &MGE_destroyThisTimed::destroyTime);
}
