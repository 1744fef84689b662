// The battle controller's frame step, selection and camera rig.
#include "battle/control/TeamManager.h"

#include <algorithm>

#include "battle/enemies/BattleMessages.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/core/GameObject.h"
#include "shell/campaign/MissionManager.h"

using namespace engine;

namespace {
const Vector3 markerParked(0, 5000, 0);

void Show(const TeamManager::Obj& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

GameObject* UnitSpot(const Soldier* s, const SentryGun* g) {
  if (s) return s->spot.Get();
  if (g) return g->spot.Get();
  return nullptr;
}
}  // namespace

void TeamManager::Update() {
  if (locked) return;
  if (updateMembersNow) {
    for (const Obj& m : member)
      if (GameObject* go = m.Get()) BattleMessages::Send(go, BattleMessages::UpdateInfo);
    UpdateInfo();
    updateMembersNow = false;
  }
}

void TeamManager::ActivateMember(GameObject* go) {
  Show(spawnMenu, false);
  Show(spawnMenuButtons, false);
  if (go) {
    soldierScript = go->GetComponent<Soldier>();
    sentryGunScript = go->GetComponent<SentryGun>();
    Soldier* s = soldierScript.Get();
    Show(sellButton, !(s && s->IsCivil()));
  } else {
    soldierScript = nullptr;
    sentryGunScript = nullptr;
  }
  auto selectSpot = [this](GameObject* spot) {
    activeSpot = spot;
    if (GameObject* marker = spotSelect.Get())
      marker->transform()->SetPosition(spot->transform()->position());
  };
  if (go == activeMember.Get()) {
    if (GameObject* spot = UnitSpot(soldierScript.Get(), sentryGunScript.Get())) selectSpot(spot);
    return;
  }
  if (GameObject* prev = activeMember.Get())
    BattleMessages::Send(prev, BattleMessages::Select, false);
  Show(soldierMenu, false);
  GrenadeOff();
  activeMember = nullptr;
  activeSpot = nullptr;
  if (GameObject* marker = spotSelect.Get()) marker->transform()->SetPosition(markerParked);
  UpdateInfo();
  int slot = GetMemberIndex(go);
  if (!go || slot < 0 || !aliveMember[static_cast<size_t>(slot)]) return;
  Soldier* s = soldierScript.Get();
  if (s && !s->IsDecoy()) PlayReady();
  if (sentryGunScript) PlayReadySG();
  activeMember = go;
  Show(soldierMenu, true);
  BattleMessages::Send(go, BattleMessages::Select, true);
  if (GameObject* spot = UnitSpot(s, sentryGunScript.Get())) selectSpot(spot);
  UpdateInfo();
}

void TeamManager::CenterCameraOnSoldier() {
  GameObject* unit = activeMember.Get();
  if (!unit) return;
  Vector3 u = unit->transform()->position();
  Transform* rig = transform();
  rig->SetPosition(Vector3(u.x + 6, rig->position().y, u.z));
  ClampCamera();
}

void TeamManager::ClampCamera() {
  if (boundaries)
    ClampCameraInternal();
  else
    MissionManager::ClampCamera(transform(), zoom);
}

void TeamManager::ClampCameraInternal() {
  // Zoomed in, the area widens so the edges can still be brought to the middle.
  float m = std::max(0.0f, 15 - zoom);
  Transform* rig = transform();
  Vector3 p = rig->position();
  p.x = std::clamp(p.x, cameraMin.x - m, cameraMax.x + m);
  p.z = std::clamp(p.z, cameraMin.z - 2 * m, cameraMax.z + 2 * m);
  rig->SetPosition(p);
}
