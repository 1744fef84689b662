#include <gtest/gtest.h>

#include "battle/control/TeamManager.h"
#include "battle/control/WaveManager.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/Format.h"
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
  // Puts heavy gunners on every spot of the running battle but the last, free of charge
  // as a resumed run places its roster.
  static int ManTheSpots() {
    TeamManager* team = TeamManager::instance;
    int placed = 0;
    auto spots = GameObject::FindGameObjectsWithTag("Spot");
    spots.pop_back();
    for (GameObject* spot : spots) {
      team->activeSpot = spot;
      team->SpawnSoldier(kHeavyGunner, spot->transform()->position(), true, 0);
      ++placed;
    }
    return placed;
  }
  // A press in the middle of the screen: the battle's messages wait for one.
  static void TapTheScreen() {
    Input::SetMousePosition(Vector2(640, 400));
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
  }
  // Plays on until `done` or the game-time limit, tapping through the wave messages as a
  // player does.
  template <class Done>
  static bool PlayUntil(Done done, float seconds, WaveManager* waves = nullptr) {
    const double limit = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() < limit) {
      Frames(1);
      if (done()) return true;
      if (waves && waves->waitForMouse) TapTheScreen();
    }
    return false;
  }
  static constexpr int kHeavyGunner = 9;
};
}  // namespace

TEST_F(CampaignFlowTest, FromTheMapThroughABattleToTheUpgradesAndTheShop) {
  Screen::SetSize(1280, 720);
  Open("missions");
  Tap("Mission1");
  Seconds(0.6f);
  Tap("Map/Briefing/Start");
  Seconds(1.1f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "loading");
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "mission1");
  Seconds(0.6f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "mission1");
  EXPECT_TRUE(WaveManager::startMission) << "the loading scene knew a mission was starting";
  Frames(1);
  TeamManager* team = TeamManager::instance;
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(MissionManager::mIndex, 0);
  // The battle scene's own wave controller.
  ASSERT_NE(team->scripts.Get(), nullptr);
  auto* waves = team->scripts->GetComponent<WaveManager>();
  ASSERT_NE(waves, nullptr);
  ASSERT_GE(ManTheSpots(), 5);
  Frames(2);
  ASSERT_EQ(waves->text->text, "Wave 1");
  TapTheScreen();
  // The first mission teaches the game before its waves go on: the one order it waits
  // for is the selected soldier sent to another spot, the free one, with two taps on it.
  ASSERT_TRUE(PlayUntil([&] { return team->tutorialStep == 6; }, 30, waves));
  GameObject* free = GameObject::FindGameObjectsWithTag("Spot").back();
  team->ProcessSpot(free);
  team->ProcessSpot(free);
  ASSERT_TRUE(PlayUntil([&] { return !team->IsTutorial(); }, 60, waves))
      << "step " << team->tutorialStep;
  ASSERT_TRUE(PlayUntil([&] { return waves->fiveWavesQuestion; }, 900, waves))
      << "wave " << waves->wave << ", " << team->SoldiersCount() << " soldiers";
  Seconds(0.5f);
  waves->ButtonFinish();  // the stay question's Finish
  ASSERT_TRUE(PlayUntil([&] { return waves->text->text.find("Mission accomplished!") == 0; }, 1));
  // The victory banks the cash of that moment; the last walker may still fall after it
  // and pay its bounty into the battle's cash alone.
  const int won = SaveWrapper::GetInt("Cash");
  EXPECT_GE(won, 2000);
  EXPECT_GE(team->cash, won);
  EXPECT_LE(team->cash, won + 15);
  Seconds(0.6f);
  TapTheScreen();
  ASSERT_TRUE(PlayUntil([] { return SceneManager::ActiveSceneName() == "loading"; }, 2));
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menu");
  Seconds(0.6f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "menu");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: " + Format::Cash(won));
  Tap("Upgrades/Upgrade1");
  Tap("Upgrades/Rig/Dialog/Buy");
  EXPECT_TRUE(UpgradeManager::Has(1));
  const int left = won - 300;
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), left);
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: " + Format::Cash(left));
  Tap("Upgrades/Rig/HUD/Shop");
  Seconds(0.35f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "shop");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: " + Format::Cash(left));
  EXPECT_EQ(Text("Upgrades/Upgrade401/Text"), "Hero: Butcher\n $75,000");

  // The progress is there for the next start of the game.
  NewProcess();
  Open("missions");
  EXPECT_EQ(Text("Mission1/TextM"), Format::Cash(won));
  EXPECT_EQ(Text("Mission2/TextM"), "Play");
  EXPECT_EQ(
      Text("Map/HUD/Summary"),
      "Difficulty:  Regular\nMissions: 1 / 48\nStars: 0 / 144\nTotal score: " + Format::Cash(won));
  Open("menu");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: " + Format::Cash(left));
  EXPECT_TRUE(Object("Upgrades/Upgrade1")->GetComponent<Button>()->upgraded->activeSelf());
  EXPECT_EQ(Text("Upgrades/Rig/Info/Stats"), "1 / 120");
}

TEST_F(CampaignFlowTest, AShopItemBoughtDuringABattleShowsInItsControls) {
  Screen::SetSize(1280, 720);
  MissionManager::difficulty = 0;
  MissionManager::mIndex = 1;
  MissionManager::mIndexD = 1;
  SaveWrapper::SetInt("Cash", 300000);
  Open("start");  // the shop service lives from the first scene on
  ASSERT_NE(ShopManagerBase::instance, nullptr);
  SceneManager::LoadScene("mission2");
  Frames(2);
  TeamManager* team = TeamManager::instance;
  ASSERT_NE(team, nullptr);
  ASSERT_NE(team->shieldCountText.Get(), nullptr);
  ASSERT_NE(team->anyUnitCountText.Get(), nullptr);
  EXPECT_EQ(team->shieldCountText->text, "0x");
  for (const char* sku : {"shield_1", "anyunit_1", "airstrike"})
    ShopManagerBase::BuySku(sku, false, false, nullptr);
  Frames(2);
  EXPECT_EQ(team->shieldCountText->text, "5x");
  EXPECT_EQ(team->anyUnitCountText->text, "5x");
  ASSERT_NE(team->airstrikeButton.Get(), nullptr);
  EXPECT_TRUE(team->airstrikeButton->activeSelf());
}
