// Costs of the battle's own logic: one frame of a full force of soldiers fighting a full
// wave of walkers (their target searches, turns, shots and the registry's answers).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {
// A walker that takes every hit and never falls, so the fight goes on for ever.
class StandingWalker : public Component {
 public:
  static inline long hits = 0;
  void Hit(Vector4) { ++hits; }
  void GetUpHit(Vector4) { ++hits; }
  static void Describe(TypeBuilder<StandingWalker>& t) {
    t.Message("Hit", &StandingWalker::Hit).Message("GetUpHit", &StandingWalker::GetUpHit);
  }
};

struct Battle {
  std::string dir;
  TeamManager* team = nullptr;
};

Battle Start() {
  ResetAllState();
  RegisterBattleTypes();
  Register<StandingWalker>("StandingWalker");
  Battle b;
  char tmpl[] = "/tmp/gwbench-XXXXXX";
  b.dir = mkdtemp(tmpl);
  Application::SetPersistentDataPath(b.dir);
  PlayerPrefs::Open();
  Random::InitState(7);
  GameObject* ground = CreateGameObject("Ground");
  ground->tag = "Ground";
  ground->transform()->localPosition = {0, -0.5f, 0};
  ground->transform()->localScale = {60, 1, 40};
  ground->AddComponent<NavMeshGeometry>();
  GameObject* team = Instantiate(*Template::LoadAsset("Team"));
  World::Frame(1.0f / 60);  // the controller's start-up: the empty roster
  b.team = team->GetComponent<TeamManager>();
  // 32 soldiers of the common fighting kinds in a line, 35 walkers in front of them.
  const int kinds[] = {0, 1, 2, 3, 4, 6, 9, 19};
  for (int i = 0; i < 32; ++i)
    b.team->SpawnSoldier(kinds[i % 8], Vector3(-15.5f + static_cast<float>(i), 0, -4), true, 0);
  MonsterScript* registry = MonsterScript::instance;
  for (int i = 0; i < 35; ++i) {
    GameObject* w = CreateGameObject("z");
    w->transform()->localPosition = {-17 + static_cast<float>(i), 0, 4 + static_cast<float>(i % 3)};
    w->AddComponent<StandingWalker>();
    registry->AddMonster(w);
  }
  for (int i = 0; i < 300; ++i) World::Frame(1.0f / 60);  // into the thick of it
  return b;
}

void Stop(Battle& b) {
  ResetAllState();
  std::error_code ec;
  std::filesystem::remove_all(b.dir, ec);
}
}  // namespace

// One frame at 60 frames a second: 32 soldiers searching, turning toward and shooting 35
// walkers, with their reloads and reports (the navigation crowd's step included).
static void BM_Frame32SoldiersShooting35Walkers(benchmark::State& state) {
  Battle b = Start();
  StandingWalker::hits = 0;
  for (auto _ : state) World::Frame(1.0f / 60);
  state.counters["hitsPerFrame"] =
      static_cast<double>(StandingWalker::hits) / static_cast<double>(state.iterations());
  state.counters["soldiers"] = b.team->SoldiersCount();
  state.counters["walkers"] = MonsterScript::instance->AliveZombieNum();
  Stop(b);
}
BENCHMARK(BM_Frame32SoldiersShooting35Walkers)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
