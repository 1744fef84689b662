/*
 * Scales each frame's turn by frame time, whatever the frame rate.
 */
#include "battle/effects/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void Rotate::Update() { transform()->Rotate({50 * Time::deltaTime(), 0, 0}); }
