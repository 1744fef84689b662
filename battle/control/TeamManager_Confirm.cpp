// The battle controller's confirm window, targeting modes and battle actions.
#include "battle/control/TeamManager.h"

#include "battle/enemies/BattleMessages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

void TeamManager::GrenadeOff() {
  grenade = 0;
  Print();
  if (GameObject* ring = grenadeRangeMax.Get()) ring->SetActive(false);
  for (size_t i = 0; i < member.size(); ++i)
    if (GameObject* go = LivingMember(i))
      BattleMessages::Send(go, BattleMessages::GrenadeRange, false);
}

void TeamManager::CloseConfirmWindow() {
  GameObject* menu = spawnMenuButtons.Get();
  if (!menu || !menu->activeSelf()) {
    Time::SetTimeScale(timeScale);
    Print();
  }
  if (GameObject* w = confirmWindow.Get()) w->SetActive(false);
}

void TeamManager::ClearInterface() {
  if (GameObject* w = confirmWindow.Get(); w && w->activeSelf()) {
    Log::Info("xxxx close");
    CloseConfirmWindow();
  }
  // The open recruit menu closes as its own button closes it.
  if (GameObject* menu = spawnMenuButtons.Get(); menu && menu->activeSelf()) {
    Time::SetTimeScale(timeScale);
    Print();
    menu->SetActive(false);
  }
}
