// Costs of the engine's hot paths: named messages, task resumes, frames, broadcasts, and
// loading and tearing down scenes, at the sizes a battle reaches.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {
class Target : public Component {
 public:
  float total = 0;
  void Hit(float d) { total += d; }
  static void Describe(TypeBuilder<Target>& t) {
    t.Field("total", &Target::total).Message("Hit", &Target::Hit);
  }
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

// A fresh engine with the bench's classes registered.
void Fresh() {
  ResetAllState();
  RegisterEngineTypes();
  Register<Target>("Target");
  Register<Ticker>("Ticker");
}

// A content folder with "empty" and "objectsN": N root objects, each with a Target (the
// shape that made removals slow: every one searched the list of roots).
std::string SceneFolder(int n) {
  static std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "gwbench-XXXXXX").string();
    if (!::mkdtemp(d.data())) std::abort();
    std::filesystem::create_directories(d + "/scenes");
    std::ofstream(d + "/scenes/empty.json") << R"({"objects": []})";
    return d;
  }();
  std::string file = dir + "/scenes/objects" + std::to_string(n) + ".json";
  if (!std::filesystem::exists(file)) {
    std::ofstream out(file);
    out << R"({"objects": [)";
    for (int i = 0; i < n; ++i)
      out << (i ? "," : "") << R"({"name": "O)" << i
          << R"(", "components": [{"type": "Target", "total": 1}]})";
    out << "]}";
  }
  return dir;
}
}  // namespace

static void BM_SendMessageByName(benchmark::State& state) {
  Fresh();
  GameObject* g = CreateGameObject("T");
  auto* t = g->AddComponent<Target>();
  Value arg(1.5f);
  for (auto _ : state) g->SendMessage("Hit", arg);
  benchmark::DoNotOptimize(t->total);
  ResetAllState();
}
BENCHMARK(BM_SendMessageByName);

// The same send with the name looked up once, as a call site that keeps a MessageKey.
static void BM_SendMessageById(benchmark::State& state) {
  Fresh();
  GameObject* g = CreateGameObject("T");
  auto* t = g->AddComponent<Target>();
  static const MessageKey kHit("Hit");
  Value arg(1.5f);
  for (auto _ : state) g->SendMessage(kHit, arg);
  benchmark::DoNotOptimize(t->total);
  ResetAllState();
}
BENCHMARK(BM_SendMessageById);

// One broadcast from a root over 10,000 children that each answer it.
static void BM_Broadcast10k(benchmark::State& state) {
  Fresh();
  GameObject* root = CreateGameObject("Root");
  for (int i = 0; i < 10000; ++i) {
    GameObject* c = CreateGameObject("C");
    c->AddComponent<Target>();
    c->transform()->SetParent(root->transform(), false);
  }
  Value arg(1.0f);
  for (auto _ : state) root->BroadcastMessage("Hit", arg);
  state.SetItemsProcessed(state.iterations() * 10000);
  ResetAllState();
}
BENCHMARK(BM_Broadcast10k)->Unit(benchmark::kMicrosecond);

// Frames with 1,000 tasks each resuming once; reported per task resume.
static void BM_TaskResume(benchmark::State& state) {
  Fresh();
  constexpr int kTasks = 1000;
  for (int i = 0; i < kTasks; ++i) {
    auto* l = CreateGameObject("L")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  for (auto _ : state) World::Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kTasks);
  ResetAllState();
}
BENCHMARK(BM_TaskResume);

// One frame over N components with a per-frame step, each on an object of its own made
// among other objects, as a scene makes them; reported per component.
static void BM_Frame(benchmark::State& state) {
  Fresh();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* g = CreateGameObject("C");
    g->AddComponent<Target>();
    g->AddComponent<Ticker>();
  }
  World::Frame(1.0f / 60);
  for (auto _ : state) World::Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  ResetAllState();
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Loading a scene of N objects (parse, build, creation steps).
static void BM_SceneLoad(benchmark::State& state) {
  Fresh();
  const int n = static_cast<int>(state.range(0));
  Resources::SetDataPath(SceneFolder(n));
  const std::string name = "objects" + std::to_string(n);
  for (auto _ : state) {
    SceneManager::LoadScene(name);
    state.PauseTiming();
    SceneManager::LoadScene("empty");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  ResetAllState();
}
BENCHMARK(BM_SceneLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Tearing a scene of N objects down: the next scene load removes every object.
static void BM_SceneTeardown(benchmark::State& state) {
  Fresh();
  const int n = static_cast<int>(state.range(0));
  Resources::SetDataPath(SceneFolder(n));
  const std::string name = "objects" + std::to_string(n);
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::LoadScene(name);
    state.ResumeTiming();
    SceneManager::LoadScene("empty");
  }
  state.SetItemsProcessed(state.iterations() * n);
  ResetAllState();
}
BENCHMARK(BM_SceneTeardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
