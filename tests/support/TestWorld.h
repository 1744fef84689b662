#pragma once
// A fresh world for each test: every layer's statics as a new process has them (empty
// scene, clock at zero, the PC device profile, a cleared log...), the engine's types
// registered, and a new data folder with an empty preference store. A fixture of a higher
// layer registers its layer's types in its SetUp, which lists the layer's reset too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"

namespace gwtest {

inline std::string MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gwtest-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  return made ? std::string(made) : std::string();
}

class WorldTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    RegisterEngineTypes();
    dataDir = MakeTempDir();
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    engine::PlayerPrefs::Open();
  }
  void TearDown() override {
    ResetAllState();  // closes the store, saving it into the data folder removed below
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // Steps frames of the given real duration (seconds).
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::World::Frame(dt);
  }
  // Steps whole frames until `seconds` of real time went by.
  static void Seconds(float seconds, float dt = 1.0f / 60.0f) {
    int n = static_cast<int>(seconds / dt + 0.5f);
    Frames(n, dt);
  }
  // Closes and reopens the store, as a restart of the game with the same folder would.
  static void RestartStore() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open();
  }

  std::string dataDir;
};

}  // namespace gwtest
