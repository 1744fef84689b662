/*
 * Moves its object forward by frame time, about 15 units before the removal set at start.
 */
#include "battle/effects/ArrowFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void ArrowFx::Start() { Destroy(gameObject(), 0.5f); }

void ArrowFx::Update() { transform()->Translate({0, 0, 30 * Time::deltaTime()}); }
