/*
 * Schedules the removal once, when the fire starts.
 */
#include "battle/units/DestroySelfMolotov.h"

#include "engine/core/GameObject.h"
#include "shell/campaign/UpgradeEffects.h"

void DestroySelfMolotov::Start() {
  engine::Destroy(gameObject(), UpgradeEffects::MolotovFireTime());
}
