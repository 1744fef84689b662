#include <gtest/gtest.h>

#include "battle/control/TeamManager.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/widgets/Button.h"
#include "tests/shell/menus/MenusTestSupport.h"

using namespace engine;

namespace {
class CampaignFlowTest : public gwtest::MenusTest {
 protected:
  // The game started again on the same data folder.
  void NewProcess() {
    ResetAllState();
    RegisterEngineTypes();
    Application::SetPersistentDataPath(dataDir);
    Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    PlayerPrefs::Open();
    RegisterMenusTypes();
  }
  // What the battle does when mission 1 is won: the battle controller banks its cash and
  // best score, the wave controller keeps the best wave and goes to the upgrade screen
  // through the loading scene. The battle scenes stand in here until they exist.
  static void WinTheBattle(int missionCash, int bestWave) {
    GameObject* team = CreateGameObject("Team");
    auto* controller = team->AddComponent<TeamManager>();
    controller->cash = missionCash;
    SaveWrapper::SetInt("WaveMax" + std::to_string(MissionManager::mIndexD), bestWave);
    controller->Victory();
    PlayerPrefs::SetString("sceneToLoad", MissionManager::difficulty <= 0 ? "menu" : "menuGold");
    DestroyImmediate(team);
    SceneManager::LoadScene("loading");
  }
};
}  // namespace

TEST_F(CampaignFlowTest, FromTheMapThroughABattleToTheUpgradesAndTheShop) {
  Open("missions");
  Tap("Mission1");
  Seconds(0.6f);
  Tap("Map/Briefing/Start");
  Seconds(1.1f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "loading");
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "mission1");
  Seconds(0.6f);
  EXPECT_TRUE(SceneManager::ActiveSceneName() == "mission1" ||
              Log::Contains("Loading: \"mission1\" is no scene to load"));

  WinTheBattle(2300, 10);  // five waves more than the mission has: one star
  Seconds(0.6f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "menu");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $2,300");
  Tap("Upgrades/Upgrade1");
  Tap("Upgrades/Rig/Dialog/Buy");
  EXPECT_TRUE(UpgradeManager::Has(1));
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $2,000");
  Tap("Upgrades/Rig/HUD/Shop");
  Seconds(0.35f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "shop");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $2,000");
  EXPECT_EQ(Text("Upgrades/Upgrade401/Text"), "Hero: Butcher\n $75,000");

  // The progress is there for the next start of the game.
  NewProcess();
  Open("missions");
  EXPECT_EQ(Text("Mission1/TextM"), "$2,300");
  EXPECT_EQ(Text("Mission2/TextM"), "Play");
  EXPECT_EQ(Text("Map/HUD/Summary"),
            "Difficulty:  Regular\nMissions: 1 / 48\nStars: 1 / 144\nTotal score: $2,300");
  Open("menu");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $2,000");
  EXPECT_TRUE(Object("Upgrades/Upgrade1")->GetComponent<Button>()->upgraded->activeSelf());
  EXPECT_EQ(Text("Upgrades/Rig/Info/Stats"), "1 / 120");
}
