/*
 * Registers gameAppId as a field that a scene can set.
 */
#include "shell/conditions/SteamManager.h"

#include "engine/core/Reflection.h"

void SteamManager::Describe(engine::TypeBuilder<SteamManager>& t) {
  t.Field("gameAppId", &SteamManager::gameAppId);
}
