// The battle at its busiest on a real battle scene: the layout's Detour mesh, 32 units
// shooting, the registry full (35 walkers, 3 ravens, the mission's dogs and monsters),
// rifle grenades, rockets and hand grenades in flight.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/control/Spawner.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Grenade.h"
#include "battle/units/Missile.h"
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

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// This thread's processor time in microseconds: a loaded machine's waits stay out of it.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

template <class C>
int CountLive() {
  int n = 0;
  for (GameObject* g : World::Objects())
    if (g && g->activeInHierarchy() && g->GetComponent<C>()) ++n;
  return n;
}

struct PeakBattle {
  std::string dir;
  TeamManager* team = nullptr;
  MonsterScript* registry = nullptr;
  std::vector<Soldier*> throwers;
  size_t nextThrower = 0;
  int frame = 0;

  PeakBattle() {
    ResetAllState();
    Log::SetEcho(false);
    Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    RegisterBattleTypes();
    char tmpl[] = "/tmp/gwbench-XXXXXX";
    dir = mkdtemp(tmpl);
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::Open();
    Random::InitState(7);
    // Mission 41: the army base, eight walker kinds and seven dogs and monsters at once;
    // the enemies' hit points raised so that the fight never thins out.
    MissionManager::difficulty = 0;
    MissionManager::mIndex = 40;
    MissionManager::mIndexD = 40;
    MissionManager::baseZombieHP = 10000000;
    SceneManager::LoadScene("mission41");
    World::Frame(kFrame);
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
    for (int i = 0; i < 90 * 60; ++i) Step();
  }
  ~PeakBattle() {
    ResetAllState();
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
    World::Frame(kFrame);
  }
};

}  // namespace

// One frame at 60 frames a second at the battle's peak: "medianUs" is the median frame,
// "medianCpuUs" the median of the thread's processor time per frame.
static void BM_PeakBattleFrameOnTheArmyBase(benchmark::State& state) {
  PeakBattle b;
  std::vector<double> us, cpu;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ThreadMicros();
    b.Step();
    cpu.push_back(ThreadMicros() - c0);
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["medianUs"] = Median(us);
  state.counters["medianCpuUs"] = Median(cpu);
  state.counters["units"] = b.team->TeamCount();
  state.counters["walkers"] = b.registry->AliveZombieNum();
  state.counters["birds"] = static_cast<double>(b.registry->bird.size());
  state.counters["dogs"] = static_cast<double>(b.registry->dog.size());
  state.counters["grenades"] = CountLive<Grenade>();
  state.counters["missiles"] = CountLive<Missile>();
}
BENCHMARK(BM_PeakBattleFrameOnTheArmyBase)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
