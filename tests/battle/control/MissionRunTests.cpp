// Whole missions driven through frames on the headless battle scene: the wave loop fills
// the spawn areas, real walkers come wave by wave, the player's units fight them, and the
// mission ends in victory or failure with what the campaign keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/control/WaveManager.h"
#include "battle/units/SentryGun.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class MissionRunTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Screen::SetSize(1280, 720);
  }
  // Mission 0 of the regular mode: five waves, one spawn area more each wave.
  WaveManager* Begin() {
    MissionManager::difficulty = 0;
    MissionManager::mIndex = 0;
    MissionManager::mIndexD = 0;
    StartBattle();
    GameObject* w = Instantiate(*Template::LoadAsset("Waves"), nullptr);
    team->scripts = w;
    waves = w->GetComponent<WaveManager>();
    return waves;
  }
  static void Tap() {
    Input::SetMousePosition(Vector2(640, 400));
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
  }
  // Runs the battle until `done` or the game-time limit; counts the walkers that came.
  template <class Done>
  bool RunUntil(Done done, float limit) {
    while (Time::time() < limit) {
      Frames(1);
      if (waves->wave > lastWave) {
        lastWave = waves->wave;
        perWave.push_back(0);
      }
      for (const auto& e : registry->enemy)
        if (GameObject* g = e.Get(); g && seen.insert(g->InstanceId()).second && !perWave.empty())
          ++perWave.back();
      if (done()) return true;
    }
    return false;
  }

  WaveManager* waves = nullptr;
  std::set<long> seen;
  int lastWave = 0;
  std::vector<int> perWave;  // walkers that came in each wave
};

TEST_F(MissionRunTest, SoldiersAndATurretHoldFiveWavesAndTheCashIsBanked) {
  SaveWrapper::SetInt("Cash", 1000);
  SoundsOn();
  Begin();
  // Three heavy gunners and a sentry gun between them.
  for (size_t spot : {0, 2, 3}) PlaceSoldier(9, spot);
  GameObject* gun = PlaceUnit(7, 1);
  ASSERT_NE(gun, nullptr);
  gwtest::Own({38});
  gun->GetComponent<SentryGun>()->Upgrade();  // it aims by itself
  Frames(2);
  ASSERT_EQ(waves->text->text, "Wave 1");
  const int startCash = team->cash;
  Tap();
  ASSERT_TRUE(RunUntil([&] { return waves->fiveWavesQuestion; }, 900))
      << "wave " << waves->wave << ", " << team->SoldiersCount() << " soldiers";
  EXPECT_EQ(waves->wave, 5);
  // Each wave brings its walkers; the last, from two areas at double strength, the most.
  // (A wave ends when what is left reads 0, the last walker on its way not counted.)
  ASSERT_EQ(perWave.size(), 5u);
  for (int n : perWave) EXPECT_GT(n, 0);
  EXPECT_EQ(*std::max_element(perWave.begin(), perWave.end()), perWave.back());
  EXPECT_GE(seen.size(), 20u);
  // Four wave prizes (100 + 150 + 200 + 250) and a bounty for every kill.
  EXPECT_GE(team->cash - startCash, 700 + 10 * static_cast<int>(seen.size()));
  EXPECT_FALSE(Played(gun->GetComponent<SentryGun>()->barrel->name).empty()) << "the turret fought";
  EXPECT_EQ(team->SoldiersCount(), 3);
  StepSeconds(0.5f);
  waves->ButtonFinish();
  ASSERT_TRUE(RunUntil([&] { return waves->text->text.find("Mission accomplished!") == 0; },
                       Time::time() + 1));
  int total = team->cash;
  EXPECT_GE(total, 2000);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1000 + total);
  EXPECT_EQ(SaveWrapper::GetInt("Mission0"), total);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax0"), 5);
  EXPECT_FALSE(SaveWrapper::HasKey("SaveMission0"));
  StepSeconds(0.6f);
  Tap();
  StepSeconds(0.6f);
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menu");
}

TEST_F(MissionRunTest, WhenEverySoldierFallsTheMissionFails) {
  SaveWrapper::SetInt("Cash", 1000);
  Begin();
  PlaceSoldier(17, 1);  // a decoy: no gun
  Frames(2);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return waves->text->text == "\n\nMission failed"; }, 600))
      << "wave " << waves->wave;
  EXPECT_EQ(team->SoldiersCount(), 0);
  EXPECT_EQ(waves->wave, 1);
  StepSeconds(0.6f);
  Tap();
  StepSeconds(0.6f);
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menu");
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1000) << "nothing is banked";
  EXPECT_FALSE(SaveWrapper::HasKey("Mission0"));
}

}  // namespace
