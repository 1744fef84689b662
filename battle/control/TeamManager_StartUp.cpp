// The battle controller's creation and start-up: bought upgrades into prices, limits and
// start cash, the empty roster, then the game starts taking commands; writing the
// roster part of the mission snapshot.
#include "battle/control/TeamManager.h"

#include <string>

#include "battle/control/Spot.h"
#include "battle/units/APC.h"
#include "battle/units/Bulldozer.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"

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

namespace {
std::string SnapshotKey(int k, const char* field, int i) {
  return "M" + std::to_string(k) + field + std::to_string(i);
}

Vector3 SpotPosition(const GameObject* spot, const GameObject* unit) {
  return (spot ? spot : unit)->transform()->position();
}

void SavePosition(int k, int j, Vector3 p) {
  SaveWrapper::SetFloat(SnapshotKey(k, "SX", j), p.x);
  SaveWrapper::SetFloat(SnapshotKey(k, "SY", j), p.y);
  SaveWrapper::SetFloat(SnapshotKey(k, "SZ", j), p.z);
}
}  // namespace

void TeamManager::Save(int index) {
  const int k = index;
  int i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Apc")) {
    APC* a = go->GetComponent<APC>();
    SaveWrapper::SetInt(SnapshotKey(k, "APC", i++), a && a->isActivated ? 1 : 0);
  }
  i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Bulldozer")) {
    Bulldozer* b = go->GetComponent<Bulldozer>();
    SaveWrapper::SetInt(SnapshotKey(k, "Bulldozer", i++), b && b->isActivated ? 1 : 0);
  }
  i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Spot")) {
    if (const Spot* s = go->GetComponent<Spot>()) {
      SaveWrapper::SetInt(SnapshotKey(k, "Spot", i), s->upgrade);
      SaveWrapper::SetInt(SnapshotKey(k, "SpotP", i), s->protect);
      SaveWrapper::SetInt(SnapshotKey(k, "SpotM", i), s->moved);
      if (s->moved > 0) {
        Vector3 p = go->transform()->position();
        SaveWrapper::SetFloat(SnapshotKey(k, "SpotPosX", i), p.x);
        SaveWrapper::SetFloat(SnapshotKey(k, "SpotPosY", i), p.y);
        SaveWrapper::SetFloat(SnapshotKey(k, "SpotPosZ", i), p.z);
      }
    }
    ++i;
  }
  const std::string ks = std::to_string(k);
  SaveWrapper::SetInt("M" + ks + "DroneNum", droneNum);
  SaveWrapper::SetInt(SaveKeys::MCash + ks, cash);
  SaveWrapper::SetInt(SaveKeys::MShieldActive + ks, shieldIsActive ? 1 : 0);
  SaveWrapper::SetInt(SaveKeys::MAnyUnitActive + ks, anyUnitIsActive ? 1 : 0);
  SaveWrapper::SetInt(SaveKeys::MCount + ks, memberCount);
  int j = 0;
  for (size_t slot = 0; slot < member.size(); ++slot) {
    if (slot >= aliveMember.size() || !aliveMember[slot]) continue;
    GameObject* go = member[slot].Get();
    if (Soldier* s = go ? go->GetComponent<Soldier>() : nullptr) {
      SavePosition(k, j, SpotPosition(s->spot.Get(), go));
      SaveWrapper::SetInt(SnapshotKey(k, "ST", j), s->type);
      SaveWrapper::SetInt(SnapshotKey(k, "SG", j), s->grenades[0]);
      SaveWrapper::SetInt(SnapshotKey(k, "SM", j), s->grenades[1]);
      SaveWrapper::SetInt(SnapshotKey(k, "SD", j), s->grenades[2]);
      for (const char* f : {"SL0", "SL1", "SL2"})
        SaveWrapper::SetInt(SnapshotKey(k, f, j), s->level);
    } else if (SentryGun* g = go ? go->GetComponent<SentryGun>() : nullptr) {
      SavePosition(k, j, SpotPosition(g->spot.Get(), go));
      SaveWrapper::SetFloat(SnapshotKey(k, "SA", j), g->GetAngle());
      SaveWrapper::SetInt(SnapshotKey(k, "ST", j), g->type);
      SaveWrapper::SetInt(SnapshotKey(k, "SU", j), g->GetUpgrade() ? 1 : 0);
    }
    ++j;
  }
}
