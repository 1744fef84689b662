// The battle controller's confirm window, targeting modes and battle actions.
#include "battle/control/TeamManager.h"

#include "battle/enemies/BattleMessages.h"
#include "engine/core/GameObject.h"

using namespace engine;

void TeamManager::GrenadeOff() {
  grenade = 0;
  Print();
  if (GameObject* ring = grenadeRangeMax.Get()) ring->SetActive(false);
  for (size_t i = 0; i < member.size(); ++i)
    if (GameObject* go = LivingMember(i))
      BattleMessages::Send(go, BattleMessages::GrenadeRange, false);
}
