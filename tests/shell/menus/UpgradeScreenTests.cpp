/*
 * Drives the upgrade screens the way a player does: a test writes cash and owned upgrades into the
 * save, opens a scene, taps objects by path and reads back captions, buttons and the bank.
 * UpgradeManager holds one record per tile and runs the dialog, while the save keeps the money and
 * the purchases. The save has to be filled before a scene opens, because the first captions, locks
 * and counter come from it. Scene changes started from the HUD take effect after a short delay, so
 * those tests let time pass before asking for the active scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/control/TeamManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/menus/Menu.h"
#include "shell/menus/SaveQuestionScene.h"
#include "shell/menus/UpgradeStats.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/widgets/Button.h"
#include "tests/shell/menus/MenusTestSupport.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// The helpers rely on one scene layout: the manager sits on "Upgrades/Rig", and the tiles are
// direct children of "Upgrades", each with its caption in a child called "Text".
class UpgradeScreenTest : public gwtest::MenusTest {
 protected:
  // Looked up anew on each call, so it finds the manager of the scene that is open now. A pointer
  // kept from before another Open belongs to the earlier scene.
  static UpgradeManager* Screen() { return Get<UpgradeManager>("Upgrades/Rig"); }
  // The record of an upgrade object of the screen.
  static int Record(const std::string& object) {
    // The result is a position in the manager's list, which StartDialogU expects. It differs from
    // the upgrade's own number, which Has expects: the shop has 16 records, yet sells upgrade 401.
    UpgradeManager* m = Screen();
    for (size_t i = 0; i < m->upgrade.size(); ++i)
      if (m->upgrade[i]->gameObject()->name == object) return static_cast<int>(i);
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with -1.
    ADD_FAILURE() << "no record " << object;
    return -1;
  }
  static Button* Tile(const std::string& object) { return Get<Button>("Upgrades/" + object); }
  static std::string Caption(const std::string& object) {
    return Text("Upgrades/" + object + "/Text");
  }
  // An object that does not exist counts as not shown, and so does an active one under an inactive
  // parent.
  static bool Shown(const std::string& path) {
    GameObject* g = Object(path);
    return g && g->activeInHierarchy();
  }
  // A text that is still a translation key ("tuSomething"): a missing English text.
  static bool LooksLikeAKey(const std::string& s) {
    // "tCash" is caught by its second letter and "tuCash" by its third, while an ordinary word
    // such as "turret" passes. The size checks keep the index inside one- and two-letter texts.
    return s.size() > 1 && s[0] == 't' &&
           (std::isupper(static_cast<unsigned char>(s[1])) ||
            (s[1] == 'u' && s.size() > 2 && std::isupper(s[2])));
  }
};
}  // namespace

TEST_F(UpgradeScreenTest, EveryScreenOffersItsWholeBlockInReachableSteps) {
  struct Case {
    const char* scene;
    int records, block;
  };
  // Each case gives the scene, the number of records it must have and the block its upgrade
  // numbers must fall into.
  for (Case c : {Case{"menu", 120, 0}, Case{"menuGold", 43, 1}, Case{"shop", 16, 2}}) {
    // Purchases of the previous case would otherwise still be owned and leave less to buy in this
    // one.
    PlayerPrefs::DeleteAll();
    // Enough money that prerequisites, not prices, decide what can be bought in a round.
    SaveWrapper::SetInt("Cash", 100000000);
    Open(c.scene);
    UpgradeManager* m = Screen();
    // This has to be an ASSERT: the loops below index the list up to c.records, and a shorter list
    // would be read past its end.
    ASSERT_EQ(UpgradeManager::uNum, c.records) << c.scene;
    std::set<int> ids;
    for (int i = 0; i < c.records; ++i) {
      const UpgradeSetup* r = m->upgrade[static_cast<size_t>(i)].Get();
      std::string where = std::string(c.scene) + " " + r->gameObject()->name;
      EXPECT_FALSE(LooksLikeAKey(m->GetUpgradeName(i))) << where << ": " << m->GetUpgradeName(i);
      EXPECT_FALSE(LooksLikeAKey(m->GetUpgradeDescr(i))) << where << ": " << m->GetUpgradeDescr(i);
      EXPECT_GT(m->ShownPrice(i), 0) << where;
      // Shop items have no place in an upgrade block, so only their texts and price are checked.
      if (r->IsShopItem()) continue;
      EXPECT_EQ(r->uIndex / UpgradeManager::blockSize, c.block) << where;
      // insert reports false in `second` when the number is already in the set, which means that
      // two tiles sell the same upgrade.
      EXPECT_TRUE(ids.insert(r->uIndex).second) << where << " twice";
      if (r->uPrev >= 0) {
        // A negative uPrev means no prerequisite. Otherwise the prerequisite must be among this
        // screen's own records, or the player could not open the upgrade from here.
        EXPECT_GE(m->GetPrevIndex(i), 0) << where << ": its prerequisite is elsewhere";
      }
    }
    // Buying whatever can be bought, again and again, owns the whole block.
    for (int round = 0; round < c.records; ++round) {
      // A round without a purchase ends the loop early. Items that can be bought repeatedly may
      // keep every round busy, so the outer bound is needed too; it suffices because even a chain
      // of all records, opened one per round, fits in c.records rounds.
      bool bought = false;
      for (int i = 0; i < c.records; ++i)
        if (m->CanUpgrade(i) && !m->Upgraded(i)) {
          // Upgrade takes no argument and buys the record named here, so this must be set first.
          m->numToUpgrade = i;
          m->Upgrade();
          bought = true;
        }
      Frames(2);  // shop items report back a frame later
      if (!bought) break;
    }
    EXPECT_EQ(UpgradeManager::GetUpgradesCount(c.block),
              UpgradeManager::GetAllUpgradesCount(c.block))
        << c.scene;
  }
}

TEST_F(UpgradeScreenTest, BuyingThroughTheDialog) {
  SaveWrapper::SetInt("Cash", 1000);
  Open("menu");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $1,000");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Stats"), "0 / 120");
  // A tile on sale carries its price on a second line; once owned, the caption is the name alone.
  EXPECT_EQ(Caption("Upgrade1"), "Start cash $300\n $300");
  EXPECT_TRUE(Tile("Upgrade1")->enable);
  EXPECT_TRUE(Tile("Upgrade1")->glow->activeSelf());
  // Its follower waits for it: locked, without a highlight.
  EXPECT_FALSE(Tile("Upgrade2")->enable);
  EXPECT_FALSE(Tile("Upgrade2")->glow->activeSelf());
  EXPECT_TRUE(Tile("Upgrade2")->lockGO->activeSelf());

  // The dialog and the HUD replace each other: opening one hides the other, and buying swaps them
  // back.
  Tap("Upgrades/Upgrade1");
  EXPECT_TRUE(Shown("Upgrades/Rig/Dialog"));
  EXPECT_FALSE(Shown("Upgrades/Rig/HUD"));
  EXPECT_EQ(Text("Upgrades/Rig/Dialog/Title"), "Start cash $300");
  EXPECT_EQ(Text("Upgrades/Rig/Dialog/Text"),
            "Every mission starts with $300 instead of $200.\n\nActivation fee:  $300");
  EXPECT_EQ(Get<Renderer>("Upgrades/Rig/Dialog/Picture")->sharedMaterial()->name, "upg_cash");
  EXPECT_TRUE(Shown("Upgrades/Rig/Dialog/Buy"));
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/ToShop"));
  Tap("Upgrades/Rig/Dialog/Buy");
  // 1000 - 300 = 700, written to the save by the tap itself.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 700);
  EXPECT_TRUE(UpgradeManager::Has(1));
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog"));
  EXPECT_TRUE(Shown("Upgrades/Rig/HUD"));
  // The refresh after the purchase: owned, the next one open, the bank shown.
  EXPECT_EQ(Caption("Upgrade1"), "Start cash $300");
  EXPECT_TRUE(Tile("Upgrade1")->upgraded->activeSelf());
  EXPECT_FALSE(Tile("Upgrade1")->glow->activeSelf());
  EXPECT_TRUE(Tile("Upgrade2")->enable);
  EXPECT_TRUE(Tile("Upgrade2")->glow->activeSelf());
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $700");

  // An owned upgrade's dialog has nothing to sell.
  Tap("Upgrades/Upgrade1");
  EXPECT_EQ(Text("Upgrades/Rig/Dialog/Text"), "Every mission starts with $300 instead of $200.");
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/Buy"));
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/ToShop"));
}

TEST_F(UpgradeScreenTest, TooLittleCashOrAMissingPrerequisiteSellsNothing) {
  SaveWrapper::SetInt("Cash", 100);
  Open("menu");
  UpgradeManager* m = Screen();
  // StartDialogU is called directly, again and again, to show that it decides on its buttons from
  // the current bank each time, without the scene being reopened.
  m->StartDialogU(Record("Upgrade1"));  // $300 with $100
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/Buy"));
  EXPECT_TRUE(Shown("Upgrades/Rig/Dialog/ToShop"));
  Platform::noIAPshop = true;  // a build without the shop has nowhere to send the player
  m->StartDialogU(Record("Upgrade1"));
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/ToShop"));
  // Exactly the price is enough: $300 buys a $300 upgrade.
  SaveWrapper::SetInt("Cash", 300);
  m->StartDialogU(Record("Upgrade1"));
  EXPECT_TRUE(Shown("Upgrades/Rig/Dialog/Buy"));

  // With plenty of cash the shop would not help, so a missing prerequisite hides both buttons.
  SaveWrapper::SetInt("Cash", 10000);
  m->StartDialogU(Record("Upgrade2"));  // its prerequisite is missing
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/Buy"));
  EXPECT_FALSE(Shown("Upgrades/Rig/Dialog/ToShop"));
}

TEST_F(UpgradeScreenTest, CheaperUpgradesShowAndChargeTheLowerPrice) {
  SaveWrapper::SetInt("shopCheapUpgrades", 173);
  // Owning Upgrade2 is enough to open Upgrade3, even though Upgrade1 is not in the save.
  SaveWrapper::SetInt("Upgrade2", 1);
  // $960 covers the reduced price but not the full $1,200, so the purchase succeeds only if the
  // check and the charge both use the reduced one. It leaves exactly 0.
  SaveWrapper::SetInt("Cash", 960);
  Open("menu");
  EXPECT_EQ(Caption("Upgrade3"), "Start cash $600\n $960");  // 0.8 x 1200
  Tap("Upgrades/Upgrade3");
  EXPECT_EQ(
      Text("Upgrades/Rig/Dialog/Text"),
      "Every mission starts with $600 instead of $200.\n\nActivation fee:  $1,200 - 20% = $960");
  Tap("Upgrades/Rig/Dialog/Buy");
  EXPECT_TRUE(UpgradeManager::Has(3));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
}

// The bank is followed through four purchases: 250,000 - 75,000 = 175,000, then - 60,000 =
// 115,000, then two shields for 100,000 together, which leaves 15,000.
TEST_F(UpgradeScreenTest, TheShopScreenSellsItsItemsAtTheShopsPrice) {
  SaveWrapper::SetInt("Cash", 250000);
  Open("shop");
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $250,000");
  EXPECT_EQ(Caption("Upgrade401"), "Hero: Butcher\n $75,000");
  EXPECT_EQ(Caption("Item_cheap_upgr"), "Cheaper upgrades\n $75,000");
  EXPECT_EQ(Get<TextMesh>("Upgrades/Item_shield_1/Text")->color, (Color{0.8f, 0.8f, 0.8f, 1}));

  Tap("Upgrades/Item_cheap_upgr");
  EXPECT_EQ(Text("Upgrades/Rig/Dialog/Text"),
            "Every upgrade costs 20% less, for good.\n\nActivation fee:  $75,000");
  Tap("Upgrades/Rig/Dialog/Buy");
  EXPECT_TRUE(SaveWrapper::HasKey("shopCheapUpgrades"));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 175000);
  // From now on the screen shows the price it charges.
  EXPECT_EQ(Caption("Upgrade401"), "Hero: Butcher\n $60,000");
  EXPECT_EQ(Caption("Item_cheap_upgr"), "Cheaper upgrades");
  EXPECT_TRUE(Tile("Item_cheap_upgr")->upgraded->activeSelf());
  Tap("Upgrades/Upgrade401");
  Tap("Upgrades/Rig/Dialog/Buy");
  EXPECT_TRUE(UpgradeManager::Has(401));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 115000);
  EXPECT_EQ(Text("Upgrades/Rig/Info/Stats"), "0 / 10");  // counted when the screen opens
  // Repeatable items stay on sale; the label follows the bank twice a second.
  Tap("Upgrades/Item_shield_1");
  Tap("Upgrades/Rig/Dialog/Buy");
  Tap("Upgrades/Item_shield_1");
  Tap("Upgrades/Rig/Dialog/Buy");
  // Two purchases add up in the save instead of overwriting each other, 5 shields at a time.
  EXPECT_EQ(SaveWrapper::GetInt("Shield"), 10);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 15000);
  Seconds(0.5f);
  EXPECT_EQ(Text("Upgrades/Rig/Info/Cash"), "Cash: $15,000");
}

TEST_F(UpgradeScreenTest, CaptionColoursByScreenAndMode) {
  Open("menu");
  EXPECT_EQ(Tile("Upgrade1")->colorEnable, (Color{0.3f, 0.6f, 0.5f, 1}));
  // A locked tile keeps the colour of the screen and only lowers the alpha, here from 1 to 0.4.
  EXPECT_EQ(Tile("Upgrade2")->colorDisable, (Color{0.3f, 0.6f, 0.5f, 0.4f}));
  EXPECT_EQ(Get<TextMesh>("Upgrades/Upgrade2/Text")->color, (Color{0.3f, 0.6f, 0.5f, 0.4f}));
  MissionManager::difficulty = 1;
  Open("menuGold");
  EXPECT_EQ(Get<TextMesh>("Upgrades/Upgrade200/Text")->color, (Color{0.8f, 0.6f, 0.4f, 1}));
  EXPECT_EQ(Tile("Upgrade208")->colorDisable, (Color{0.8f, 0.6f, 0.4f, 0.6f}));
}

TEST_F(UpgradeScreenTest, ThePanelInABattleStopsTheGameWhileItShows) {
  GameObject* team = CreateGameObject("Team");
  // The presence of a TeamManager is what makes this a battle for the panel; the last part of the
  // test removes it.
  auto* controller = team->AddComponent<TeamManager>();
  SaveWrapper::SetInt("Cash", 500);
  GameObject* panel = CreateGameObject("Panel");
  // Hidden before the manager is added, so that the cash label and the team are in place when the
  // panel first shows.
  panel->SetActive(false);
  GameObject* label = CreateGameObject("InGameCash");
  auto* m = panel->AddComponent<UpgradeManager>();
  m->ingameCash = label->AddComponent<TextMesh>();
  Frames(1);
  controller->cash = 1234;

  // A scale of 2 tells restoring the earlier value apart from simply setting it back to 1.
  Time::SetTimeScale(2);
  panel->SetActive(true);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(label->GetComponent<TextMesh>()->text,
            "Mission cash: $1,234    Cash for upgrades: $500");
  panel->SetActive(false);
  EXPECT_EQ(Time::timeScale(), 2);
  // Opened over a game that is stopped already, it leaves the time scale alone.
  Time::SetTimeScale(0);
  panel->SetActive(true);
  panel->SetActive(false);
  EXPECT_EQ(Time::timeScale(), 0);
  // Outside a battle it stops nothing.
  DestroyImmediate(team);
  Time::SetTimeScale(1);
  panel->SetActive(true);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(UpgradeScreenTest, TheRigPansZoomsAndLeaves) {
  Open("menu");
  auto* rig = Get<Menu>("Upgrades/Rig");
  Transform* t = rig->transform();
  EXPECT_EQ(t->position(), (Vector3{0, 1.5f, -7}));
  // The depth is clamped: -7 - 10 = -17 stops at -12, and then -12 + 20 = 8 stops at -4.
  rig->Zoom(-10);
  EXPECT_FLOAT_EQ(t->position().z, -12);
  rig->Zoom(20);
  EXPECT_FLOAT_EQ(t->position().z, -4);
  // The rig moves against the scroll, so a huge negative x ends at the right limit 7 and a huge
  // positive y at the lower limit -22.
  rig->Scroll({-100000, 100000});
  EXPECT_EQ(t->position(), (Vector3{7, -22, -4}));
  Tap("Upgrades/Upgrade1");  // the dialog holds the rig still
  rig->Scroll({100000, -100000});
  EXPECT_EQ(t->position(), (Vector3{7, -22, -4}));

  // A fresh scene has its dialog closed and the HUD tappable again. The rig and transform pointers
  // above are not used from here on.
  Open("menu");
  Tap("Upgrades/Rig/HUD/Shop");
  // The tap sets the mode immediately, while the scene follows only after the delay.
  EXPECT_EQ(MissionManager::difficulty, 2);
  Seconds(0.35f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "shop");
  Tap("Upgrades/Rig/HUD/MainMenu");
  EXPECT_EQ(MissionManager::difficulty, 0);
  Open("menuGold");
  Tap("Upgrades/Rig/HUD/Missions");
  Seconds(0.35f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "missions");
}

TEST_F(UpgradeScreenTest, TheCounterNeverShowsMoreThanTheTotal) {
  // Marks 200 numbers as owned, more than the 120 upgrades that the counter gives as its total.
  for (int id = 0; id < 200; ++id) SaveWrapper::SetInt("Upgrade" + std::to_string(id), 1);
  GameObject* g = CreateGameObject("Stats");
  g->AddComponent<TextMesh>();
  g->AddComponent<UpgradeStats>();
  Frames(1);
  EXPECT_EQ(g->GetComponent<TextMesh>()->text, "120 / 120");
}

TEST_F(UpgradeScreenTest, TheQuestionAfterAVictoryGoesOnByMode) {
  auto* q = CreateGameObject("Question")->AddComponent<SaveQuestionScene>();
  q->Close();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");
  // Close has switched the scene, so each step creates a new question object instead of using the
  // old pointer.
  q = CreateGameObject("Question")->AddComponent<SaveQuestionScene>();
  MissionManager::difficulty = 1;
  q->Close();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "menuGold");
  q = CreateGameObject("Question")->AddComponent<SaveQuestionScene>();
  q->Cloud();
  // Where no ImportExport scene is available, the logged load error is the evidence that Cloud
  // tried to open it.
  EXPECT_TRUE(SceneManager::SceneExists("ImportExport") ||
              Log::Contains("Scene 'ImportExport' couldn't be loaded"));
}
