/*
 * Reads `time` once, at start, to schedule the removal of its whole object.
 */
#include "battle/effects/Fire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void Fire::Start() { Destroy(gameObject(), time); }

void Fire::Describe(TypeBuilder<Fire>& t) { t.Field("time", &Fire::time); }
