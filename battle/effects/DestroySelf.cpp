/*
 * Schedules its object's removal once, at start, with the delay `time` holds then.
 */
#include "battle/effects/DestroySelf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void DestroySelf::Start() { Destroy(gameObject(), time); }

void DestroySelf::Describe(TypeBuilder<DestroySelf>& t) { t.Field("time", &DestroySelf::time); }
