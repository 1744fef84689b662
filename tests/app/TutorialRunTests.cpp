// The first mission's tutorial played from a fresh store through frames of the whole game,
// with the player's taps from the scenario runner, to its last step; then the waves start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameTypes.h"
#include "app/ScenarioRunner.h"
#include "battle/control/TeamManager.h"
#include "battle/control/WaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TutorialRunTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterAllTypes();
    // The mission map hands over the first mission of the first mode.
    MissionManager::difficulty = 0;
    MissionManager::mIndex = 0;
    MissionManager::mIndexD = 0;
  }
  void Run(const std::string& script) {
    ASSERT_TRUE(runner.RunText(script)) << runner.error() << "\n" << out.str();
  }
  static int Step() { return TeamManager::instance ? TeamManager::instance->tutorialStep : -1; }

  std::ostringstream out;
  ScenarioRunner runner{out};
};

TEST_F(TutorialRunTest, TheTutorialLeadsThroughTwoRecruitsAndAMoveThenTheWavesStart) {
  Run("seed 3\nscene battlerun\nframes 3\n");
  TeamManager* team = TeamManager::instance;
  ASSERT_NE(team, nullptr);
  Run("seconds 2\n");
  EXPECT_EQ(Step(), 0) << "the tutorial waits for the first wave's title to be tapped";
  // The title goes with a tap above the bottom fifth.
  Run("pointer 640 500\npress\nrelease\nseconds 0.5\n");
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(team->grenadeTutorialText->activeSelf());
  EXPECT_FALSE(team->sbutton[1]->activeSelf()) << "only the first unit can be recruited";
  Run("seconds 4.2\n");
  EXPECT_EQ(Step(), 2);
  // A spot: the recruit menu opens at once.
  Run("tap Spot1\nseconds 0.6\n");
  EXPECT_EQ(Step(), 3);
  Run("tap Recruit0\nprint ConfirmWindow\nexpect-out active=True\ntap Yes\nseconds 0.6\n");
  EXPECT_EQ(team->memberCount, 1);
  EXPECT_EQ(Step(), 4);
  // The new soldier is selected, so the step asking for a selection passes at once.
  Run("seconds 2.6\n");
  EXPECT_EQ(Step(), 6);
  // Sent to another spot with two taps on it.
  Run("tap Spot2\ntap Spot2\nseconds 4\n");
  EXPECT_GE(Step(), 7);
  Run("seconds 2.6\n");
  EXPECT_EQ(Step(), 8);
  // A second spot, the recruit button, a second soldier.
  Run("tap Spot3\nseconds 0.6\n");
  EXPECT_EQ(Step(), 9);
  // The recruit menu stops the game (and the tutorial's clock) and hides the hint line.
  Run("tap RecruitButton\nseconds 0.6\nprint RecruitMenu\nexpect-out active=True\n");
  EXPECT_FALSE(team->UI_InfoText->gameObject()->activeSelf());
  Run("tap Recruit0\ntap Yes\nseconds 0.6\n");
  EXPECT_EQ(team->memberCount, 2);
  EXPECT_EQ(Step(), 11);
  EXPECT_GE(team->cash, 0);
  Run("seconds 2.2\n");
  EXPECT_EQ(Step(), 12);
  Run("seconds 4.2\n");
  EXPECT_EQ(Step(), 0);
  EXPECT_TRUE(team->sbutton[0]->activeSelf());
  EXPECT_TRUE(team->sButtonAvailable[0]) << "the recruit buttons are refreshed";
  // The enemies come now.
  Run("seconds 4\n");
  EXPECT_NE(team->wave.find("1/"), std::string::npos) << team->wave;
}

}  // namespace
