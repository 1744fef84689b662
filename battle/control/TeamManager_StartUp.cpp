// The battle controller's creation and start-up (bought upgrades into prices, limits and
// start cash, the empty roster, the camera, a saved mission, then the recruit buttons, the
// tutorial and the heal-button watcher), and the roster part of the mission snapshot.
#include "battle/control/TeamManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/control/RewardManager.h"
#include "battle/control/Spot.h"
#include "battle/units/APC.h"
#include "battle/units/Bulldozer.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"

using namespace engine;

namespace {
constexpr int escortType = 18;

// "M" + k + field + i: the snapshot's keys of scene objects and saved units.
std::string Key(int k, const char* field, int i) {
  // With k 3, field "SX" and i 2 the key is "M3SX2". Save and the two loading methods share
  // nothing but these keys, so a field name has to change in all of them together.
  return "M" + std::to_string(k) + field + std::to_string(i);
}
std::string Key(int k, const char* field) { return "M" + std::to_string(k) + field; }

// A NaN coordinate would make every distance comparison in LoadUnits false, and the unit would get
// the spot left over from the one before it; 0 keeps the search working.
float Finite(float v) { return std::isfinite(v) ? v : 0; }

// Here j is the unit's number within the snapshot, not its roster slot.
void SavePosition(int k, int j, Vector3 p) {
  SaveWrapper::SetFloat(Key(k, "SX", j), p.x);
  SaveWrapper::SetFloat(Key(k, "SY", j), p.y);
  SaveWrapper::SetFloat(Key(k, "SZ", j), p.z);
}

// The spot's position is preferred because LoadUnits looks for a spot, not for the place where the
// unit itself stood. Without a spot the unit must not be null.
Vector3 UnitPosition(const GameObject* spot, const GameObject* unit) {
  return (spot ? spot : unit)->transform()->position();
}

bool Above0(const std::string& key) { return SaveWrapper::GetInt(key) > 0; }
}  // namespace

void TeamManager::Awake() {
  instance = this;
  audioSrc = GetComponent<AudioSource>();
  soldierPrefab = Template::LoadAsset("Soldier");
  Show(grenadeTutorialText, false);
}

// The pointer is cleared only while it still names this object, so a controller that has taken
// over in the meantime stays reachable.
void TeamManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TeamManager::Start() { StartCoroutine(StartUp()); }

// The order matters: limits and prices come first, then the empty roster, then Load, which needs
// both. The escort check follows Load because a snapshot may already have brought the escort back.
Task TeamManager::StartUp() {
  // The flag stays up through the restore, the escort's spawn and the button set-up, and is
  // lowered just before the last wait.
  dontPlayReady = true;
  InitCameraBoundaries();
  HideUpgradeSpotButtons();
  GameObject* box = GameObject::Find("RewardBox");
  ammoBox = box ? box->GetComponent<RewardManager>() : nullptr;
  Show(ammoBoxButton, false);
  Show(moveSpotButton, false);
  Show(confirmWindow, false);
  Show(droneButton, false);
  moveSpotAvailable = UpgradeEffects::MoveSpotAvailable();
  maxTimeScaleI = UpgradeEffects::MaxTimeScaleI();
  dronePrice = UpgradeEffects::DronePrice();
  // maxDroneNum has to be set before Load, which caps the saved drones with it.
  if (UpgradeEffects::DroneButtonShown()) {
    Show(droneButton, true);
    SetColoredText(droneButton.Get(), dronePrice);
    maxDroneNum = UpgradeEffects::MaxDroneNum();
  }
  // Both spot prices pass through UpgradeEffects: the field's present value goes in and the result
  // replaces it, so a second pass would start from an already changed price.
  spotUpgrade2Price = UpgradeEffects::SpotUpgrade2Price(spotUpgrade2Price);
  spotUpgrade3Price = UpgradeEffects::SpotUpgrade3Price(spotUpgrade3Price);
  debet = UpgradeEffects::Debet();
  zombieCashMul = UpgradeEffects::ZombieCashMul();
  moveSpotPrice = UpgradeEffects::MoveSpotPrice();
  // Start cash for a fresh mission; Load overwrites the whole sum when there is a snapshot.
  cash = MissionManager::StartCash(UpgradeEffects::StartCashUpgraded()) +
         UpgradeEffects::StartCashExtra();
  Show(grenadeRangeMax, false);
  if (TextMesh* t = UI_Text.Get()) t->text.clear();
  Show(UI, false);
  // Speed times screen width is 24 at any resolution: a width of 1200 gives 0.02, one of 2400
  // gives 0.01. A width of 0 leaves the field as it was.
  if (Screen::width() > 0) dragSpeed = 24.0f / static_cast<float>(Screen::width());
  Show(spawnMenu, false);
  Show(spawnMenuButtons, false);
  Show(soldierMenu, false);
  // member and aliveMember run in parallel, one entry per slot, and must keep the same length. A
  // negative maxMembers gives an empty roster instead of a huge size.
  member.assign(static_cast<size_t>(std::max(maxMembers, 0)), nullptr);
  aliveMember.assign(member.size(), false);
  maxTeamSize = UpgradeEffects::MaxTeamSize();
  Show(UI, true);
  ClampCamera();
  CenterCamera();
  Load(MissionManager::mIndexD);
  // The escort mission needs its escort, unless a resumed mission brought it back.
  if (MissionManager::difficulty == 3 && !HasSoldierOfType(escortType)) Spawn_TV_Man();
  Print();
  bShowInfo = !bShowInfo;
  UpdateInfo();
  co_await NextFrame();

  // Button i shows the price of unit type i; the shorter of the two lists ends the loop.
  for (size_t i = 0; i < sbutton.size() && i < setupSoldier.size(); ++i)
    SetColoredText(sbutton[i].Get(), setupSoldier[i].price);
  SetColoredText(ammoBoxButton.Get(), ammoBoxPrice);
  SetColoredText(upgradeSpotButton.Get(), spotUpgradePrice);
  SetColoredText(upgradeSpot2Button.Get(), spotUpgrade2Price);
  SetColoredText(upgradeSpot3Button.Get(), spotUpgrade3Price);
  SetColoredText(upgradeSpotProtectButton.Get(), spotUpgradeProtectPrice);
  SetColoredText(moveSpotButton.Get(), moveSpotPrice);
  spotUpgradeProtect = UpgradeEffects::SpotUpgradeProtect();
  spotUpgradeLevel = UpgradeEffects::SpotUpgradeLevel();
  ActivateAirstrikeButton();
  ActivateRectruitButtons();
  UpdateShieldUI();
  UpdateAnyUnitUI();
  // Only the first mission with nobody on the field gets the tutorial, so a snapshot that brings
  // units back skips it.
  if (MissionManager::mIndexD == 0 && memberCount <= 0) StartCoroutine(StartTutorial());
  StartCoroutine(CheckHealButton());
  dontPlayReady = false;
  co_await WaitForSeconds(2);
  gameStarted = true;
}

// Called by WaveManager::Save, which writes the resume marker and the wave before it and commits
// the storage after it. Scene objects are numbered in the order the tag search returns them, and
// Load has to count them the same way.
void TeamManager::Save(int index) {
  const int k = index;
  int i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Apc")) {
    const APC* a = go->GetComponent<APC>();
    // The number moves on even when the component is missing, which then counts as not activated;
    // otherwise all later objects would shift by one.
    SaveWrapper::SetInt(Key(k, "APC", i++), a && a->isActivated ? 1 : 0);
  }
  i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Bulldozer")) {
    const Bulldozer* b = go->GetComponent<Bulldozer>();
    SaveWrapper::SetInt(Key(k, "Bulldozer", i++), b && b->isActivated ? 1 : 0);
  }
  i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Spot")) {
    const Spot* s = go->GetComponent<Spot>();
    SaveWrapper::SetInt(Key(k, "Spot", i), s ? s->upgrade : 0);
    SaveWrapper::SetInt(Key(k, "SpotP", i), s ? s->protect : 0);
    SaveWrapper::SetInt(Key(k, "SpotM", i), s ? s->moved : 0);
    // Only a moved spot gets a position, and Load reads these keys only when the moved value is
    // above 0.
    if (s && s->moved > 0) {
      Vector3 p = go->transform()->position();
      SaveWrapper::SetFloat(Key(k, "SpotPosX", i), p.x);
      SaveWrapper::SetFloat(Key(k, "SpotPosY", i), p.y);
      SaveWrapper::SetFloat(Key(k, "SpotPosZ", i), p.z);
    }
    ++i;
  }
  SaveWrapper::SetInt(Key(k, "DroneNum"), droneNum);
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::MCash, k), cash);
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::MShieldActive, k), shieldIsActive ? 1 : 0);
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::MAnyUnitActive, k), anyUnitIsActive ? 1 : 0);
  // LoadUnits reads this many entries, so the value has to agree with the number of living slots
  // counted by j below.
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::MCount, k), memberCount);
  int j = 0;
  for (size_t slot = 0; slot < member.size(); ++slot) {
    // Dead slots are passed over and the entries packed: living slots 0, 2 and 5 are saved as
    // units 0, 1 and 2. Slot numbers therefore do not survive a save.
    if (slot >= aliveMember.size() || !aliveMember[slot]) continue;
    GameObject* go = member[slot].Get();
    if (const Soldier* s = go ? go->GetComponent<Soldier>() : nullptr) {
      SavePosition(k, j, UnitPosition(s->spot.Get(), go));
      SaveWrapper::SetInt(Key(k, "ST", j), s->type);
      SaveWrapper::SetInt(Key(k, "SG", j), s->grenades[0]);
      SaveWrapper::SetInt(Key(k, "SM", j), s->grenades[1]);
      SaveWrapper::SetInt(Key(k, "SD", j), s->grenades[2]);
      // The one level is written under three keys; LoadUnits reads back only SL0.
      for (const char* field : {"SL0", "SL1", "SL2"})
        SaveWrapper::SetInt(Key(k, field, j), s->level);
    } else if (const SentryGun* g = go ? go->GetComponent<SentryGun>() : nullptr) {
      SavePosition(k, j, UnitPosition(g->spot.Get(), go));
      SaveWrapper::SetFloat(Key(k, "SA", j), g->GetAngle());
      SaveWrapper::SetInt(Key(k, "ST", j), g->type);
      SaveWrapper::SetInt(Key(k, "SU", j), g->GetUpgrade() ? 1 : 0);
    }
    ++j;
  }
}

// Without the resume marker everything StartUp has set stays as it is. WaveManager::ClearSave
// deletes just that marker, so this first test is what keeps leftover values of a finished mission
// from being read.
void TeamManager::Load(int index) {
  const int k = index;
  if (!SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::SaveMission, k))) return;
  cash = SaveWrapper::GetInt(SaveKeys::WithIndex(SaveKeys::MCash, k));
  shieldIsActive = Above0(SaveKeys::WithIndex(SaveKeys::MShieldActive, k));
  anyUnitIsActive = Above0(SaveKeys::WithIndex(SaveKeys::MAnyUnitActive, k));
  int i = 0;
  // The increment sits inside the key, so it happens for objects that are not activated too and
  // the numbering stays in step with Save.
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Apc"))
    if (Above0(Key(k, "APC", i++)))
      if (APC* a = go->GetComponent<APC>()) a->ActivateAPC();
  i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Bulldozer"))
    if (Above0(Key(k, "Bulldozer", i++)))
      if (Bulldozer* b = go->GetComponent<Bulldozer>()) b->ActivateBulldozer();
  i = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Spot")) {
    if (Spot* s = go->GetComponent<Spot>()) {
      if (int level = SaveWrapper::GetInt(Key(k, "Spot", i)); level > 0) s->SetUpgrade(level);
      if (Above0(Key(k, "SpotP", i))) s->Protect();
      if (Above0(Key(k, "SpotM", i)))
        s->Move(Vector3(Finite(SaveWrapper::GetFloat(Key(k, "SpotPosX", i))),
                        Finite(SaveWrapper::GetFloat(Key(k, "SpotPosY", i))),
                        Finite(SaveWrapper::GetFloat(Key(k, "SpotPosZ", i)))));
    }
    ++i;
  }
  if (SaveWrapper::HasKey(Key(k, "DroneNum"))) {
    // With 5 drones saved and a limit of 2, two are spawned. maxDroneNum must not be negative,
    // since the clamp needs its lower bound at or below its upper one.
    int drones = std::clamp(SaveWrapper::GetInt(Key(k, "DroneNum")), 0, maxDroneNum);
    for (int d = 0; d < drones; ++d) SpawnDrone(true);
  }
  // Units come after the spots, because the search measures against the spots' positions and a
  // moved one has to be in its new place by then.
  LoadUnits(k);
  // The search in LoadUnits leaves activeSpot on the last unit's spot; clearing it keeps the
  // restore from looking like a choice by the player.
  activeSpot = nullptr;
  HideUpgradeSpotButtons();
  ActivateMember(nullptr);
}

void TeamManager::LoadUnits(int k) {
  // The stored count is held within the roster's size, so a damaged value cannot make the loop run
  // on.
  int count = std::clamp(SaveWrapper::GetInt(SaveKeys::WithIndex(SaveKeys::MCount, k)), 0,
                         static_cast<int>(member.size()));
  const int types = static_cast<int>(setupSoldier.size());
  for (int j = count - 1; j >= 0; --j) {
    Vector3 p(Finite(SaveWrapper::GetFloat(Key(k, "SX", j))),
              Finite(SaveWrapper::GetFloat(Key(k, "SY", j))),
              Finite(SaveWrapper::GetFloat(Key(k, "SZ", j))));
    int t = SaveWrapper::GetInt(Key(k, "ST", j));
    // With 20 unit types, -3 to 19 pass. The indexing of setupSoldier further down relies on this
    // test, and a rejected entry costs only that one unit.
    if (t < -3 || t >= types) {
      Log::Warning("TeamManager: the saved unit " + std::to_string(j) + " has no unit type " +
                   std::to_string(t) + "; left out");
      continue;
    }
    // The unit goes onto the spot nearest to where it stood.
    float best = 10000;
    for (GameObject* spot : GameObject::FindGameObjectsWithTag("Spot")) {
      float d = (spot->transform()->position() - p).magnitude();
      if (d < best) {
        activeSpot = spot;
        best = static_cast<float>(static_cast<int>(d));
      }
    }
    int level = SaveWrapper::GetInt(Key(k, "SL0", j));
    float angle = Finite(SaveWrapper::GetFloat(Key(k, "SA", j)));
    // The free slot is asked for before the spawn, so that placed can look afterwards whether that
    // slot was filled. It gives null when the roster was full or the spawn put nobody there.
    int slot = FindEmptyIndex();
    auto placed = [&]() -> GameObject* {
      return slot >= 0 && aliveMember[static_cast<size_t>(slot)]
                 ? member[static_cast<size_t>(slot)].Get()
                 : nullptr;
    };
    // So -1 becomes type 7, -2 type 8 and -3 type 11. These entries restore the angle but no
    // turret upgrade.
    if (t < 0) {
      // Older snapshots stored the three turrets by negative numbers.
      SpawnSentryGun(t == -3 ? 11 : t == -2 ? 8 : 7, p, true, angle);
    } else if (setupSoldier[static_cast<size_t>(t)].sentryGun) {
      SpawnSentryGun(t, p, true, angle);
      if (GameObject* go = placed(); go && Above0(Key(k, "SU", j)))
        if (SentryGun* g = go->GetComponent<SentryGun>()) g->Upgrade();
    } else {
      SpawnSoldier(t, p, true, level);
      if (Soldier* s = placed() ? placed()->GetComponent<Soldier>() : nullptr) {
        // The first grenade count is taken as stored; the other two only if their keys exist, so
        // otherwise the soldier keeps the counts it was spawned with.
        s->grenades[0] = SaveWrapper::GetInt(Key(k, "SG", j));
        if (SaveWrapper::HasKey(Key(k, "SM", j)))
          s->grenades[1] = SaveWrapper::GetInt(Key(k, "SM", j));
        if (SaveWrapper::HasKey(Key(k, "SD", j)))
          s->grenades[2] = SaveWrapper::GetInt(Key(k, "SD", j));
      }
    }
  }
}
