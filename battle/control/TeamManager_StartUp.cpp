// The battle controller's creation and start-up: bought upgrades into prices, limits and
// start cash, the empty roster, then the game starts taking commands.
#include "battle/control/TeamManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"

using namespace engine;

namespace {
void Show(const TeamManager::Obj& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void TeamManager::Awake() {
  instance = this;
  audioSrc = GetComponent<AudioSource>();
  soldierPrefab = Template::LoadAsset("Soldier");
  if (GameObject* hint = grenadeTutorialText.Get()) hint->SetActive(false);
}

void TeamManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TeamManager::Start() { StartCoroutine(StartUp()); }

Task TeamManager::StartUp() {
  dontPlayReady = true;
  HideUpgradeSpotButtons();
  Show(ammoBoxButton, false);
  Show(moveSpotButton, false);
  Show(confirmWindow, false);
  Show(droneButton, false);
  moveSpotAvailable = UpgradeEffects::MoveSpotAvailable();
  maxTimeScaleI = UpgradeEffects::MaxTimeScaleI();
  dronePrice = UpgradeEffects::DronePrice();
  if (UpgradeEffects::DroneButtonShown()) {
    Show(droneButton, true);
    SetColoredText(droneButton.Get(), dronePrice);
    maxDroneNum = UpgradeEffects::MaxDroneNum();
  }
  spotUpgrade2Price = UpgradeEffects::SpotUpgrade2Price(spotUpgrade2Price);
  spotUpgrade3Price = UpgradeEffects::SpotUpgrade3Price(spotUpgrade3Price);
  debet = UpgradeEffects::Debet();
  zombieCashMul = UpgradeEffects::ZombieCashMul();
  moveSpotPrice = UpgradeEffects::MoveSpotPrice();
  cash = MissionManager::StartCash(UpgradeEffects::StartCashUpgraded()) +
         UpgradeEffects::StartCashExtra();
  if (GameObject* ring = grenadeRangeMax.Get()) ring->SetActive(false);
  member.assign(static_cast<size_t>(std::max(maxMembers, 0)), nullptr);
  aliveMember.assign(member.size(), false);
  maxTeamSize = UpgradeEffects::MaxTeamSize();
  Print();
  co_await NextFrame();
  spotUpgradeProtect = UpgradeEffects::SpotUpgradeProtect();
  spotUpgradeLevel = UpgradeEffects::SpotUpgradeLevel();
  dontPlayReady = false;
  co_await WaitForSeconds(2);
  gameStarted = true;
}
