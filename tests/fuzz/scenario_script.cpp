// A scenario script (--script): run from the game's first scene, at most 600 frames.
#include <sstream>

#include "app/ScenarioRunner.h"
#include "engine/scene/SceneManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  engine::SceneManager::LoadScene(engine::SceneManager::FirstScene());
  std::ostringstream out;
  ScenarioRunner runner(out);
  runner.SetFrameBudget(600);
  runner.RunText(std::string(gwfuzz::Text(data, size)), "fuzz");
  return 0;
}
