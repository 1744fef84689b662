// Drawing a battle layout at its peak with the window's renderer: run it under a display
// (xvfb-run -a build/bench/window_bench with Mesa's software renderer on CI machines).
// Reports the CPU time to submit one frame and the draw calls it takes, on the test layout
// and on a real battle scene (mission 41's army base with its HUD, bench/PeakBattle.h).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/PeakBattle.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/window/GLRenderer.h"
#include "engine/window/Window.h"

using namespace engine;

namespace {
// With GW_BENCH_SHOT=DIR each case saves the frame it measured as DIR/NAME.png, so a
// change to the drawing can be checked against the picture before it.
void SaveShot(const char* name) {
  const char* dir = std::getenv("GW_BENCH_SHOT");
  if (!dir || !*dir) return;
  Image img;
  if (!Window::renderer()->ReadFrame(img) || !img.SavePng(std::string(dir) + "/" + name + ".png"))
    std::cerr << "window_bench: cannot save " << name << ".png in " << dir << "\n";
}

// The test layout with every unit and enemy a battle can hold on screen at once:
// 32 soldiers on their spots, 35 walkers, 13 dogs (walkers stand in), 3 birds, a HUD.
void BuildPeakBattle() {
  Resources::SetDataPath(GW_BENCH_FIXTURES "/battle");
  SceneManager::LoadScene("battletest");
  World::Frame(1.0f / 60);
  auto place = [](const char* tmpl, Vector3 at, float yaw) {
    Instantiate(*Template::LoadAsset(tmpl), at, Quaternion::Euler(0, yaw, 0));
  };
  for (int i = 0; i < 32; ++i) {
    Vector3 p{-7.5f + static_cast<float>(i % 8) * 2.1f, 0.05f,
              -2.5f + static_cast<float>(i / 8) * 1.8f};
    place("TestSpot", {p.x, 0, p.z}, 0);
    place("TestSoldier", p, 0);
  }
  for (int i = 0; i < 48; ++i)
    place("TestWalker",
          {-9 + static_cast<float>(i % 12) * 1.6f, 0, 6 + static_cast<float>(i / 12) * 1.5f}, 180);
  for (int i = 0; i < 3; ++i) place("TestWalker", {-4 + 4.0f * static_cast<float>(i), 5, 3}, 90);
  for (int i = 0; i < 8; ++i) {
    GameObject* t = CreateGameObject("HudLine");
    t->layer = 8;
    t->transform()->localPosition = {-6, 2.5f - 0.4f * static_cast<float>(i), 0};
    auto* tm = t->AddComponent<TextMesh>();
    tm->text = "Wave 3 of 10  Cash 1250";
    tm->font = Font::LoadAsset("DejaVuSans-Bold");
    tm->characterSize = 0.25f;
    t->AddComponent<MeshRenderer>();
  }
  World::Frame(1.0f / 60);
}

void BM_SubmitPeakBattleFrame(benchmark::State& state) {
  GLRenderer* r = Window::renderer();
  for (auto _ : state) {
    r->DrawFrame(Screen::width(), Screen::height());
    state.PauseTiming();
    glFinish();  // the software rasteriser's own time is not the submission's
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = r->stats().drawCalls;
  state.counters["instances"] = r->stats().instances;
  SaveShot("peak");
}
BENCHMARK(BM_SubmitPeakBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_WholePeakBattleFrame(benchmark::State& state) {
  for (auto _ : state) {
    World::Frame(1.0f / 60);  // steps, drawing, the picture shown
    glFinish();
  }
}
BENCHMARK(BM_WholePeakBattleFrame)->Unit(benchmark::kMillisecond);

// Last, as it replaces the test layout: the army base at its peak, HUD included.
void BM_SubmitArmyBaseAtPeak(benchmark::State& state) {
  // A shorter warm-up: every frame of it is drawn too (GW_BENCH_WARMUP=FRAMES shortens it
  // again, for runs under a profiler).
  const char* warmup = std::getenv("GW_BENCH_WARMUP");
  gwbench::PeakBattle b(false, warmup ? std::max(1, std::atoi(warmup)) : 25 * 60);
  GLRenderer* r = Window::renderer();
  for (auto _ : state) {
    r->DrawFrame(Screen::width(), Screen::height());
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = r->stats().drawCalls;
  state.counters["instances"] = r->stats().instances;
  state.counters["walkers"] = b.registry ? b.registry->AliveZombieNum() : 0;
  state.counters["units"] = b.team ? b.team->TeamCount() : 0;
  SaveShot("armybase");
}
BENCHMARK(BM_SubmitArmyBaseAtPeak)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  if (!Window::DisplayPresent()) {
    std::cout << "window_bench: no display (run it under xvfb-run)\n";
    return 0;
  }
  RegisterBattleTypes();
  Window::Options o;
  o.vsync = false;
  if (!Window::Open(o)) return 1;
  BuildPeakBattle();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  World::Reset();
  Window::Close();
  return 0;
}
