// Whole missions on the real battle scenes, played by the scripted player through the
// controller's buttons from a fresh store: the first mission through its tutorial to
// victory and the second after it, the bank growing by each; a lost mission keeps its
// resume point; and a seed replays a mission exactly.
#include <gtest/gtest.h>

#include "battle/control/WaveManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "tests/battle/BattleFixture.h"
#include "tools/balance/ScriptedPlayer.h"

using namespace engine;

namespace {

class WholeMissionTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Screen::SetSize(1280, 720);
  }
};

TEST_F(WholeMissionTest, TheFirstMissionThroughItsTutorialThenTheSecondBankTheirCash) {
  ASSERT_FALSE(SaveWrapper::HasKey("Cash"));
  MissionResult first = PlayMission(0, 0, 3600);
  ASSERT_TRUE(first.won) << "wave " << first.wave << "/" << first.maxWave << " after "
                         << first.gameSeconds << " s";
  EXPECT_EQ(first.maxWave, 5);
  EXPECT_GE(first.recruited, 2) << "the tutorial asks for two units";
  EXPECT_GE(first.banked, 2000) << "a victory pays at least its floor";
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), first.banked);
  EXPECT_EQ(SaveWrapper::GetInt("Mission0"), first.banked);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax0"), 5);
  EXPECT_FALSE(SaveWrapper::HasKey("SaveMission0")) << "a victory clears the resume point";
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menu");

  MissionResult second = PlayMission(0, 1, 3600);
  ASSERT_TRUE(second.won) << "wave " << second.wave << "/" << second.maxWave;
  EXPECT_EQ(second.maxWave, 7);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), first.banked + second.banked);
  EXPECT_EQ(SaveWrapper::GetInt("Mission1"), second.banked);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax1"), 7);
}

TEST_F(WholeMissionTest, ALostMissionKeepsItsResumePoint) {
  MissionManager::difficulty = 0;
  MissionManager::mIndex = 1;
  MissionManager::mIndexD = 1;
  SceneManager::LoadScene("mission2");
  ScriptedPlayer player;
  // Two waves as usual, then walkers that cannot be killed.
  while (!player.Ended() && Time::time() < 3600) {
    player.Step();
    World::Frame(frame);
    if (WaveManager* w = TeamManager::instance->scripts->GetComponent<WaveManager>(); w->wave >= 3)
      MissionManager::baseZombieHP = 100000000;
  }
  MissionManager::baseZombieHP = 50;
  ASSERT_TRUE(player.Ended());
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menu");
  EXPECT_FALSE(SaveWrapper::HasKey("Mission1")) << "nothing is won";
  EXPECT_EQ(SaveWrapper::GetInt("SaveMission1"), 1);
  EXPECT_EQ(SaveWrapper::GetInt("Wave1"), 2) << "the resume point is the lost wave's start";
  const int saved = SaveWrapper::GetInt("MCount1");
  EXPECT_GT(saved, 0);

  // Opened again, the mission starts at the lost wave with the saved team on its spots.
  PlayerPrefs::DeleteKey("sceneToLoad");
  SceneManager::LoadScene("mission2");
  StepSeconds(1);
  team = TeamManager::instance;
  EXPECT_EQ(team->TeamCount(), saved);
  EXPECT_EQ(team->cash, SaveWrapper::GetInt("MCash1"));
  EXPECT_EQ(team->scripts->GetComponent<WaveManager>()->wave, 3);
}

TEST_F(WholeMissionTest, TheEscortModeEndsWhenOnlyTheEscortUnitIsLeft) {
  // Without upgrades the first wave's walkers outlast the two soldiers the start cash buys;
  // the escort unit's heals cost nothing, yet the player lets it fall instead of holding the
  // wave open for ever.
  Random::InitState(1);
  MissionResult r = PlayMission(3, 0, 3600);
  ASSERT_TRUE(r.failed) << "wave " << r.wave << "/" << r.maxWave << " after " << r.gameSeconds
                        << " s, " << r.healed << " heals";
  EXPECT_EQ(r.maxWave, 20);
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menuGold");
  EXPECT_FALSE(SaveWrapper::HasKey("Mission3000"));
}

TEST_F(WholeMissionTest, ASeedReplaysAMissionExactly) {
  // Each run from a new process's state: a fresh store, the clock at zero, seed 99.
  auto run = [this] {
    TearDown();
    SetUp();
    Random::InitState(99);
    return PlayMission(0, 0, 3600);
  };
  MissionResult a = run();
  MissionResult b = run();
  ASSERT_TRUE(a.won);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.banked, b.banked);
  EXPECT_EQ(a.wave, b.wave);
  EXPECT_EQ(a.recruited, b.recruited);
  EXPECT_EQ(a.upgraded, b.upgraded);
  EXPECT_EQ(a.thrown, b.thrown);
}

}  // namespace
