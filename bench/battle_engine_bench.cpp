// Costs of the engine pieces a battle leans on: building the navigation mesh of a battle
// layout, one crowd step, one path query, and a frame of animated objects.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {
void Fresh() {
  ResetAllState();
  RegisterEngineTypes();
}

// A 60 x 40 field with ten houses on it, as a battle layout has.
void Layout() {
  GameObject* ground = CreateGameObject("Ground");
  ground->transform()->localPosition = {0, -0.5f, 0};
  ground->transform()->localScale = {60, 1, 40};
  ground->AddComponent<NavMeshGeometry>();
  for (int i = 0; i < 10; ++i) {
    GameObject* h = CreateGameObject("House");
    h->transform()->localPosition = {-24.0f + 12.0f * static_cast<float>(i % 5), 1.5f,
                                     i < 5 ? -8.0f : 8.0f};
    h->transform()->localScale = {4, 3, 5};
    h->AddComponent<NavMeshGeometry>()->walkable = false;
  }
}

struct Walker {
  NavMeshAgent* agent;
  Vector3 a, b;
  bool toB = true;
};

std::vector<Walker> Crowd() {
  std::vector<Walker> out;
  Random::InitState(1);
  auto add = [&](int n, float speed, float xFrom, float xTo) {
    for (int i = 0; i < n; ++i) {
      GameObject* g = CreateGameObject("Agent");
      Vector3 a{Random::Range(xFrom, xFrom + 4), 0, Random::Range(-18.0f, 18.0f)};
      Vector3 b{Random::Range(xTo, xTo + 4), 0, Random::Range(-18.0f, 18.0f)};
      g->transform()->SetPosition(a);
      auto* ag = g->AddComponent<NavMeshAgent>();
      ag->speed = speed;
      ag->radius = 0.4f;
      ag->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
      out.push_back({ag, a, b});
    }
  };
  add(35, 1.5f, 24, -28);  // walkers come in from the east
  add(13, 5, 24, -28);     // dogs, faster
  add(32, 6, -28, 24);     // soldiers running to spots in the west... and back
  for (auto& w : out) w.agent->SetDestination(w.b);
  return out;
}
}  // namespace

static void BM_NavMeshBuild60x40With10Obstacles(benchmark::State& state) {
  Fresh();
  Layout();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build());
  state.counters["polygons"] = NavMesh::polygonCount();
  ResetAllState();
}
BENCHMARK(BM_NavMeshBuild60x40With10Obstacles)->Unit(benchmark::kMillisecond);

// One crowd step at 60 frames a second with 80 agents on their way: 35 walkers, 13 dogs
// and 32 soldiers, each turning back when it arrives so that all keep walking.
static void BM_CrowdStep80Agents(benchmark::State& state) {
  Fresh();
  Layout();
  auto crowd = Crowd();
  for (int i = 0; i < 30; ++i) NavMesh::Step(1.0f / 60);  // paths planned, all under way
  for (auto _ : state) {
    NavMesh::Step(1.0f / 60);
    for (auto& w : crowd) {
      Vector3 d = w.agent->destination() - w.agent->transform()->position();
      if (d.x * d.x + d.z * d.z < 1) {
        w.toB = !w.toB;
        w.agent->SetDestination(w.toB ? w.b : w.a);
      }
    }
  }
  ResetAllState();
}
BENCHMARK(BM_CrowdStep80Agents)->Unit(benchmark::kMicrosecond);

// The same step in the thick of a battle: 35 walkers and 13 dogs on their way while the
// 32 soldiers stand on their spots in a line across the field.
static void BM_CrowdStep48Walking32Standing(benchmark::State& state) {
  Fresh();
  Layout();
  auto crowd = Crowd();
  for (size_t i = 48; i < crowd.size(); ++i) {
    crowd[i].agent->ResetPath();
    crowd[i].agent->Warp({-16 + static_cast<float>(i - 48), 0, 0});
  }
  for (int i = 0; i < 30; ++i) NavMesh::Step(1.0f / 60);
  for (auto _ : state) {
    NavMesh::Step(1.0f / 60);
    for (size_t i = 0; i < 48; ++i) {
      Walker& w = crowd[i];
      Vector3 d = w.agent->destination() - w.agent->transform()->position();
      if (d.x * d.x + d.z * d.z < 1) {
        w.toB = !w.toB;
        w.agent->SetDestination(w.toB ? w.b : w.a);
      }
    }
  }
  ResetAllState();
}
BENCHMARK(BM_CrowdStep48Walking32Standing)->Unit(benchmark::kMicrosecond);

// A path across the field, round the houses, with its corners.
static void BM_PathQueryAcrossTheField(benchmark::State& state) {
  Fresh();
  Layout();
  NavMesh::Build();
  NavMeshPath path;
  for (auto _ : state) {
    NavMesh::CalculatePath({27, 0, -17}, {-27, 0, 15}, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  ResetAllState();
}
BENCHMARK(BM_PathQueryAcrossTheField)->Unit(benchmark::kMicrosecond);

// A frame of 300 animated objects, each with eight clips, one playing and every tenth
// cross-fading.
static void BM_Frame300Animated(benchmark::State& state) {
  Fresh();
  const char* names[] = {"idle", "walk", "run", "attack1", "attack2", "hit1", "fallBack", "eat1"};
  std::vector<Animation*> anims;
  for (int i = 0; i < 300; ++i) {
    auto* a = CreateGameObject("Body")->AddComponent<Animation>();
    for (const char* n : names)
      a->AddClip(std::make_shared<AnimationClip>(n, 1.0f, std::string(n) != "fallBack"), n);
    a->Play("walk");
    anims.push_back(a);
  }
  World::Frame(1.0f / 60);
  long frame = 0;
  for (auto _ : state) {
    for (size_t i = static_cast<size_t>(frame % 10); i < anims.size(); i += 10)
      anims[i]->CrossFade(names[(frame / 10) % 8], 0.3f);
    World::Frame(1.0f / 60);
    ++frame;
  }
  ResetAllState();
}
BENCHMARK(BM_Frame300Animated)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
