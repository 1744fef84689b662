#pragma once
// The headless battle: the scene "battletest" (ground, four spots, two spawn areas, the
// "Team" rig with the unit records, the unit menu and stats texts) loaded on a fresh game
// with a fixed seed and recording audio, and helpers to place units on spots and enemies
// at points and to step frames of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleTestSupport.h"
#include "toolkit/MUI_data.h"

namespace gwtest {

// Owns the upgrades: the game-store keys "Upgrade" + id.
inline void Own(const std::vector<int>& ids) {
  for (int id : ids) SaveWrapper::SetInt("Upgrade" + std::to_string(id), 1);
}

class BattleSceneTest : public BattleTest {
 protected:
  static constexpr uint32_t seed = 12345;
  static constexpr float frame = 1.0f / 60.0f;

  void SetUp() override {
    BattleTest::SetUp();
    RecordingEnemy::RegisterForTests();
    MissionManager::difficulty = 0;
    MissionManager::mIndex = 1;
    MissionManager::mIndexD = 1;
    engine::Random::InitState(seed);
    engine::AudioSource::ClearPlayed();
  }

  // Loads the battle scene and runs its first frame (start-up and the empty roster). The
  // settings slots the test set are stored first, so the scene's settings loader keeps
  // them (a fresh test has every slot off).
  TeamManager* StartBattle() {
    MUI_data::Save();
    engine::SceneManager::LoadScene("battletest");
    Frames(1);
    team = TeamManager::instance;
    registry = MonsterScript::instance;
    return team;
  }

  // The battle past its start-up: the back key and the keyboard shortcuts work.
  TeamManager* StartedBattle() {
    StartBattle();
    StepSeconds(2.1f);
    return team;
  }

  // Press and release the left button at a pixel, a frame each (through the input hub).
  static void TapAt(engine::Vector3 px) {
    engine::Input::SetMousePosition({px.x, px.y});
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    engine::Input::SetMouseButton(0, false);
    Frames(1);
  }
  // Taps an object of the world through the game camera, or one of the HUD through the
  // UI camera.
  void TapWorld(engine::GameObject* go, engine::Vector3 offset = {}) {
    TapAt(team->cam->WorldToScreenPoint(go->transform()->position() + offset));
  }
  void TapHud(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    TapAt(team->camUI->WorldToScreenPoint(go->transform()->position()));
  }
  // A key pressed for one frame and released the next.
  static void PressKey(engine::KeyCode k) {
    engine::Input::SetKey(k, true);
    Frames(1);
    engine::Input::SetKey(k, false);
    Frames(1);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
  }

  // Settings slots: every sound on at full volume, so the recorded plays can be read.
  static void SoundsOn() {
    for (int i = 0; i < 4; ++i) {
      MUI_data::Set(i, true);
      MUI_data::SetFloat(i, 1);
    }
  }

  static std::vector<engine::GameObject*> Spots() {
    return engine::GameObject::FindGameObjectsWithTag("Spot");
  }
  static engine::GameObject* SpotAt(size_t i) { return Spots().at(i); }

  // Places a unit of the type on spot i free of charge, as the mission snapshot does.
  engine::GameObject* PlaceUnit(int type, size_t spot) {
    engine::GameObject* s = SpotAt(spot);
    team->activeSpot = s;
    int before = team->FindEmptyIndex();
    engine::Vector3 p = s->transform()->position();
    if (team->setupSoldier.at(static_cast<size_t>(type)).sentryGun)
      team->SpawnSentryGun(type, p, true, 0);
    else
      team->SpawnSoldier(type, p, true, 0);
    return before >= 0 ? team->member[static_cast<size_t>(before)].Get() : nullptr;
  }
  Soldier* PlaceSoldier(int type, size_t spot) {
    engine::GameObject* go = PlaceUnit(type, spot);
    return go ? go->GetComponent<Soldier>() : nullptr;
  }

  // A stand-in walker at a point, registered with the enemy registry.
  RecordingEnemy* PlaceEnemy(engine::Vector3 pos, float hp = 100, const char* name = "z") {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->transform()->localPosition = pos;
    auto* e = go->AddComponent<RecordingEnemy>();
    e->hp = hp;
    if (registry) registry->AddMonster(go);
    return e;
  }

  // Frames of 1/60 s until the game time has moved by `seconds`.
  static void StepSeconds(float seconds) { Seconds(seconds, frame); }

  // Clips played by an object's sources, in order.
  static std::vector<std::string> Played(const std::string& object) {
    std::vector<std::string> out;
    for (const auto& p : engine::AudioSource::played())
      if (p.object == object) out.push_back(p.clip);
    return out;
  }

  TeamManager* team = nullptr;
  MonsterScript* registry = nullptr;
};

}  // namespace gwtest
