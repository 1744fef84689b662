/*
 * Gives each fuzz input a newly reset game and ends the process when a checked property fails.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"

namespace gwfuzz {

FreshGame::FreshGame() {
  ResetAllState();
  RegisterAllTypes();
  engine::Application::SetPersistentDataPath("");
  engine::Resources::SetDataPath(GW_SOURCE_DATA_DIR);
  // Opened last, after the reset and once the persistent data path is set.
  engine::PlayerPrefs::Open();
}

FreshGame::~FreshGame() { ResetAllState(); }

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace gwfuzz
