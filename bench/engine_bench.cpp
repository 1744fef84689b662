// Costs of the engine's hot paths: one named message, one task resume, one frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Target : public Component {
 public:
  float total = 0;
  void Hit(float d) { total += d; }
  static void Describe(TypeBuilder<Target>& t) { t.Message("Hit", &Target::Hit); }
};

class Ticker : public Component {
 public:
  int n = 0;
  void Update() override { ++n; }
};

class Looper : public Component {
 public:
  long resumes = 0;
  Task Loop() {
    while (true) {
      co_await NextFrame();
      ++resumes;
    }
  }
};
}  // namespace

static void BM_SendMessage(benchmark::State& state) {
  World::Reset();
  Register<Target>("Target");
  GameObject* g = CreateGameObject("T");
  auto* t = g->AddComponent<Target>();
  Value arg(1.5f);
  for (auto _ : state) g->SendMessage("Hit", arg);
  benchmark::DoNotOptimize(t->total);
  World::Reset();
}
BENCHMARK(BM_SendMessage);

// Frames with 1,000 tasks each resuming once; reported per task resume.
static void BM_TaskResume(benchmark::State& state) {
  World::Reset();
  constexpr int kTasks = 1000;
  for (int i = 0; i < kTasks; ++i) {
    auto* l = CreateGameObject("L")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  for (auto _ : state) World::Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kTasks);
  World::Reset();
}
BENCHMARK(BM_TaskResume);

// One frame over 10,000 components with a per-frame step; reported per component.
static void BM_Frame10k(benchmark::State& state) {
  World::Reset();
  constexpr int kComponents = 10000;
  for (int i = 0; i < kComponents; ++i) CreateGameObject("C")->AddComponent<Ticker>();
  World::Frame(1.0f / 60);
  for (auto _ : state) World::Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kComponents);
  World::Reset();
}
BENCHMARK(BM_Frame10k);

BENCHMARK_MAIN();
