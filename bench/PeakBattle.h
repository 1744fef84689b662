#pragma once
// The battle at its busiest on a real battle scene, for the benchmarks: mission 41's army
// base with its Detour mesh, 32 units shooting, the enemy registry full (35 walkers, 3
// ravens, the mission's dogs and monsters) and hand grenades, rifle grenades and rockets
// in flight. The enemies' hit points are raised so that the fight never thins out.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/control/Spawner.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Soldier.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"

namespace gwbench {

struct PeakBattle {
  using GameObject = engine::GameObject;
  using Vector3 = engine::Vector3;
  std::string dir;
  TeamManager* team = nullptr;
  MonsterScript* registry = nullptr;
  std::vector<Soldier*> throwers;
  size_t nextThrower = 0;
  int frame = 0;
  bool resets = true;

  // With `fresh`, the process's state is reset and the battle's types registered first;
  // `warmup` frames bring the registry to full and the walkers to the soldiers.
  explicit PeakBattle(bool fresh = true, int warmup = 90 * 60) : resets(fresh) {
    if (fresh) {
      ResetAllState();
      RegisterBattleTypes();
    }
    engine::Log::SetEcho(false);
    engine::Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    char tmpl[] = "/tmp/gwbench-XXXXXX";
    dir = mkdtemp(tmpl);
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Open();
    engine::Random::InitState(7);
    // Mission 41: the army base, eight walker kinds and seven dogs and monsters at once;
    // the enemies' hit points raised so that the fight never thins out.
    MissionManager::difficulty = 0;
    MissionManager::mIndex = 40;
    MissionManager::mIndexD = 40;
    MissionManager::baseZombieHP = 10000000;
    engine::SceneManager::LoadScene("mission41");
    engine::World::Frame(1.0f / 60.0f);
    team = TeamManager::instance;
    registry = MonsterScript::instance;
    // 12 units on the spots and 20 more beside them: riflemen, troopers with rifle
    // grenades, assault soldiers, heavy gunners, rocketeers, raven hunters.
    const int kinds[] = {1, 2, 6, 9, 12, 19, 2, 12};
    auto spots = GameObject::FindGameObjectsWithTag("Spot");
    for (int i = 0; i < 32; ++i) {
      GameObject* spot = spots[static_cast<size_t>(i) % spots.size()];
      Vector3 p = spot->transform()->position();
      int ring = i / static_cast<int>(spots.size());
      if (ring > 0) p += Vector3(ring == 1 ? 1.6f : -1.6f, 0, 1.2f);
      team->activeSpot = ring == 0 ? spot : nullptr;
      team->SpawnSoldier(kinds[i % 8], p, true, 0);
    }
    team->activeSpot = nullptr;
    for (const auto& m : team->member)
      if (GameObject* g = m.Get())
        if (auto* s = g->GetComponent<Soldier>()) {
          s->HP = s->maxHP = 1e9f;
          throwers.push_back(s);
        }
    for (int n = 1; n <= 10; ++n)
      if (GameObject* g = GameObject::Find("Spawners/spawner" + std::to_string(n)))
        if (auto* area = g->GetComponent<Spawner>()) {
          area->amount = 100000;
          area->birdsAmount = 1;
          area->dogsAmount = 1;
        }
    // Into the thick of it: the registry full and the walkers at the soldiers.
    for (int i = 0; i < warmup; ++i) Step();
  }
  ~PeakBattle() {
    if (resets) ResetAllState();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // One frame; twice a second a soldier throws a hand grenade at the nearest walker.
  void Step() {
    if (++frame % 30 == 0 && !throwers.empty()) {
      Soldier* s = throwers[nextThrower++ % throwers.size()];
      Vector3 p = s->transform()->position();
      if (GameObject* z = registry->GetNearestMonsterGround(p, 20)) {
        s->grenades[0] = 1;
        s->ThrowGrenade(z->transform()->position());
      }
    }
    engine::World::Frame(1.0f / 60.0f);
  }
};

}  // namespace gwbench
