#pragma once
// A fresh world for each test: empty scene, clock at zero, a new data folder with an
// empty preference store, the PC device profile and a cleared log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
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
    engine::World::Reset();
    dataDir = MakeTempDir();
    engine::Application::SetPersistentDataPath(dataDir);
    engine::PlayerPrefs::Open();
    engine::Device::UseProfile("pc");
    engine::Device::ResetQueryCount();
    engine::Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::PlayerPrefs::Close();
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
