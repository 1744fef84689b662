/*
 * Turns by a random angle at start, so that several propellers do not spin in step, then by speed
 * times frame time.
 */
#include "battle/effects/smiglo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void smiglo::Start() { transform()->Rotate({0, 0, Random::Range(0.0f, 300.0f)}); }

void smiglo::Update() { transform()->Rotate({0, 0, speed * Time::deltaTime()}); }

void smiglo::Describe(TypeBuilder<smiglo>& t) { t.Field("speed", &smiglo::speed); }
