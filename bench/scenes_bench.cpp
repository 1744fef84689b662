// The battle on the real battle scenes: one frame at its busiest (bench/PeakBattle.h), and
// a whole first mission played by the balance tool's scripted player at the fixed frame
// time, for the ratio of game time to the time it takes.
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
#include "bench/PeakBattle.h"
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
#include "tools/balance/ScriptedPlayer.h"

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

}  // namespace

// One frame at 60 frames a second at the battle's peak: "medianUs" is the median frame,
// "medianCpuUs" the median of the thread's processor time per frame.
static void BM_PeakBattleFrameOnTheArmyBase(benchmark::State& state) {
  gwbench::PeakBattle b;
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

// Mission 1 from a fresh store, tutorial included, to its victory: "ratio" is game time
// over wall time, "cpuRatio" game time over this thread's processor time.
static void BM_WholeFirstMission(benchmark::State& state) {
  double game = 0, wall = 0, cpu = 0;
  int won = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetAllState();
    RegisterBattleTypes();
    Log::SetEcho(false);
    Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    char tmpl[] = "/tmp/gwbench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::Open();
    Random::InitState(static_cast<uint32_t>(7 + won));
    state.ResumeTiming();
    double c0 = ThreadMicros();
    MissionResult r = PlayMission(0, 0, 3600);
    cpu += (ThreadMicros() - c0) / 1e6;
    game += r.gameSeconds;
    wall += r.wallSeconds;
    won += r.won ? 1 : 0;
    state.PauseTiming();
    ResetAllState();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.ResumeTiming();
  }
  state.counters["gameSeconds"] = game / static_cast<double>(state.iterations());
  state.counters["ratio"] = wall > 0 ? game / wall : 0;
  state.counters["cpuRatio"] = cpu > 0 ? game / cpu : 0;
  state.counters["won"] = won;
}
BENCHMARK(BM_WholeFirstMission)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
