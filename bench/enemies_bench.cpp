// Costs of the battle's hot paths: an area blast over a full registry, and one decision
// tick of a full wave of walkers.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/BattleTypes.h"
#include "battle/enemies/Bird.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "battle/enemies/ZombieDogBehaviour.h"
#include "battle/units/Soldier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {

// A battle without a controller: the registry on "Team" and enemies from the game's own
// templates, past their start immunity, with hit points no blast takes away.
struct Field {
  MonsterScript* registry = nullptr;
  std::vector<ZombieBasicBehavior*> walkers;

  Field(int walkerCount, int dogs, int birds) {
    World::Reset();
    Log::SetEcho(false);
    Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    RegisterBattleTypes();
    NavMesh::UseBackend(NavMeshBackend::StraightLine);
    GameObject* team = CreateGameObject("Team");
    registry = team->AddComponent<MonsterScript>();
    auto zombie = Template::LoadAsset("Zombie");
    auto dog = Template::LoadAsset("ZombieDog");
    auto raven = Template::LoadAsset("Raven");
    for (int i = 0; i < walkerCount; ++i)
      Instantiate(*zombie, Vector3(static_cast<float>(i % 7), 0, static_cast<float>(i / 7)),
                  Quaternion::identity());
    for (int i = 0; i < dogs; ++i)
      Instantiate(*dog, Vector3(static_cast<float>(i % 5), 0, -2.0f - static_cast<float>(i / 5)),
                  Quaternion::identity());
    for (int i = 0; i < birds; ++i)
      Instantiate(*raven, Vector3(static_cast<float>(i), 4, 0), Quaternion::identity());
    for (int i = 0; i < 120; ++i) World::Frame(1.0f / 60.0f);  // past the start immunity
    for (const auto& e : registry->enemy) {
      auto* z = e->GetComponent<ZombieBasicBehavior>();
      z->HP = z->maxHP = 1 << 30;
      z->blood.reset();  // the registry and the handlers, not the blood effect copies
      walkers.push_back(z);
    }
    for (const auto& e : registry->dog) {
      auto* d = e->GetComponent<ZombieDogBehaviour>();
      d->HP = d->maxHP = 1 << 30;
      d->blood.reset();
    }
    for (const auto& e : registry->bird) {
      auto* b = e->GetComponent<Bird>();
      b->HP = 1 << 30;
      b->blood.reset();
    }
  }
  ~Field() { World::Reset(); }
};

}  // namespace

static void BM_RegistryBlast(benchmark::State& state) {
  Field f(35, 13, 3);
  if (f.registry->enemy.size() != 35 || f.registry->dog.size() != 13 ||
      f.registry->bird.size() != 3)
    state.SkipWithError("the field did not fill the registry");
  for (auto _ : state) f.registry->HitMonster(Vector3(3, 0, 2), 50, HitVector(3, 0, 2, 1));
  state.SetItemsProcessed(state.iterations() * 51);
}
BENCHMARK(BM_RegistryBlast);

static void BM_DecisionTick35Walkers(benchmark::State& state) {
  Field f(35, 0, 0);
  GameObject* soldier = CreateGameObject("soldier");
  soldier->SetActive(false);  // a living soldier as a target, without its own steps
  soldier->AddComponent<Soldier>();
  soldier->transform()->localPosition = Vector3(3, 0, 30);
  for (ZombieBasicBehavior* z : f.walkers) {
    z->pTarget = soldier;
    z->targetPos = soldier->transform()->localPosition;
    z->zombieState = static_cast<int>(z->moveType);  // walking to it
  }
  for (auto _ : state) {
    for (ZombieBasicBehavior* z : f.walkers) {
      z->delay = 0;  // every walker decides in this frame
      z->stateChangerCD = 5;
      z->stuckInLastPosCnt = 0;  // standing still here is no reason to give up
      z->Update();
    }
  }
  state.SetItemsProcessed(state.iterations() * 35);
}
BENCHMARK(BM_DecisionTick35Walkers);

BENCHMARK_MAIN();
