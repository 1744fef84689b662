// The battle HUD on the test battle: the money and hint lines, the recruit buttons and
// their unlocks, the airstrike button's price, the shield and any-unit controls, the heal
// button, the sounds and the tutorial's cash top-up.
#include <gtest/gtest.h>

#include <string>

#include "battle/control/RewardManager.h"
#include "battle/units/Grenade.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/render/TextMesh.h"
#include "services/rewards/VideoReward.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/storage/SaveKeys.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/SetupText.h"
#include "tests/battle/BattleFixture.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace gwtest {
namespace {

// Puts the battle controller into a known state and compares what the HUD then shows: label texts,
// active flags and price numbers. The tests buy upgrades with Own before the battle starts, then
// write controller fields or stored counts directly. A direct write does not redraw anything by
// itself, so it is followed by the matching refresh, such as Print, UpdateAnyUnitUI or
// ActivateRectruitButtons, or by enough game time for the controller to notice. The expected texts
// are built from the same translation keys and damage or price functions the game uses, so they
// hold in whichever language is loaded.
class BattleHudTest : public BattleSceneTest {
 protected:
  std::string Money() const { return team->UI_Text->text; }
  std::string Hint() const { return team->UI_InfoText->text; }
  bool HintShown() const { return team->UI_InfoText->gameObject()->activeSelf(); }
  // Reads the button's own active flag instead of using Shown, so the recruit menu does not have
  // to be open.
  bool ButtonShown(int t) const { return team->sbutton[static_cast<size_t>(t)]->activeSelf(); }
  // The price is the number held by the SetupText on the child named "Text", not the formatted
  // label. Both the child and the component must exist.
  int Price(const Ref<GameObject>& button) const {
    Transform* t = button->transform()->Find("Text");
    return t->gameObject()->GetComponent<SetupText>()->price;
  }
};

TEST_F(BattleHudTest, TheMoneyLineShowsCashTheWaveTheBountyAndTheZombiesHitPoints) {
  StartBattle();
  // A debt puts the minus before the currency sign: -300 reads "-$300", not "$-300".
  team->cash = -300;
  team->Print();
  // The six spaces are the four before the wave text and the two after it; the wave text is still
  // empty here.
  EXPECT_EQ(Money(), "-$300      ($" + Num::Format(team->GetCashZombie()) +
                         " HP: " + std::to_string(MissionManager::GetZombieHP()) + ")");
  EXPECT_EQ(Money().substr(0, 2), "-$");
  // No Print follows, so SetWave has to redraw the money line itself.
  team->SetWave("Wave 2/7");
  EXPECT_NE(Money().find("    Wave 2/7  ($"), std::string::npos);
}

TEST_F(BattleHudTest, TheHintLineNamesTheTargetingModeOrWhatToDoNext) {
  // Upgrade 101 is the one that brings out the airstrike button, as the price table further down
  // shows.
  Own({101, 200});
  StartedBattle();
  EXPECT_EQ(Hint(), Trl::Get("tSelectSlot"));
  team->ProcessSpot(SpotAt(0));
  team->OpenCloseSpawnMenuButtons();  // the first spot opened the recruit menu
  EXPECT_EQ(Hint(), Trl::Get("tTutRecruit"));
  Soldier* s = PlaceSoldier(1, 0);
  team->ActivateMember(s->gameObject());
  const std::string damage = Trl::Get("tDamage") + ": ";
  // The mode number is not the index GetDamage takes: mode 2 reads index 3, mode 3 reads index 2
  // and mode 10 reads index 5. Modes 4 and 5 show no damage line.
  struct Case {
    int mode;
    std::string want;
  } cases[] = {
      {1, Trl::Get("tThrowGrenade") + "\n" + damage + std::to_string(Grenade::GetDamage(1, 0)) +
              "   " + Trl::Get("tCashx2")},
      {2,
       Trl::Get("tThrowMolotov") + "\n" + damage + std::to_string(Grenade::GetDamage(3, 0)) + "/s"},
      {3, Trl::Get("tThrowDynamite") + "\n" + damage + std::to_string(Grenade::GetDamage(2, 0)) +
              "   " + Trl::Get("tCashx2")},
      {4, Trl::Get("tThrowAcidGrenade")},
      {5, Trl::Get("tThrowFreezeGrenade")},
      {10, Trl::Get("tLaunchAirstrike") + "\n" + damage + "15 x " +
               std::to_string(Grenade::GetDamage(5, 0))},
      {100, Trl::Get("tMoveSpot")},
  };
  for (const Case& c : cases) {
    // Each mode is switched on from no targeting and off again, so a text left over from the
    // previous case cannot pass for the next one.
    team->GrenadeOn(c.mode);
    EXPECT_EQ(Hint(), c.want) << c.mode;
    team->GrenadeOff();
  }
  // The soldier on its own spot, no box out: nothing to say.
  EXPECT_FALSE(HintShown());
  // The flag is static and outlives this battle, so it is put back to false once the crate text
  // has been read.
  RewardManager::alive = true;
  team->Print();
  EXPECT_EQ(Hint(), Trl::Get("tCrateReady"));
  RewardManager::alive = false;
  // The recruit menu hides the line.
  team->ProcessSpot(SpotAt(1));
  EXPECT_EQ(Hint(), Trl::Get("tTapToRun"));
  // A unit is already placed, so tapping the empty spot did not open the menu and this call opens
  // it; the next one closes it.
  team->OpenCloseSpawnMenuButtons();
  EXPECT_FALSE(HintShown());
  team->OpenCloseSpawnMenuButtons();
  EXPECT_TRUE(HintShown());
}

TEST_F(BattleHudTest, TheTutorialsHintNamesTheKeysWhenAKeyboardIsThere) {
  StartedBattle();
  team->tutorialStep = 9;
  team->Print();
  std::string kbd = Trl::Get("tTutorialStep9_Kbd");
  // If the template had no placeholder, the later check that "{0}" is gone from the hint would
  // prove nothing.
  ASSERT_NE(kbd.find("{0}"), std::string::npos);
  EXPECT_NE(Hint().find(Trl::Get("tTutorialStep9") + "\n"), std::string::npos);
  EXPECT_NE(Hint().find(KeyboardShortcuts::GetKeyName(KbdShortcut::SpawnMenu)), std::string::npos);
  EXPECT_NE(Hint().find(KeyboardShortcuts::GetKeyName(KbdShortcut::KeyboardHelp)),
            std::string::npos);
  EXPECT_EQ(Hint().find("{0}"), std::string::npos);
  // With the phone profile the keyboard lines must vanish, leaving the plain step text without a
  // trailing line break.
  Device::UseProfile("phone");
  Platform::ResetForTests();
  team->Print();
  EXPECT_EQ(Hint(), Trl::Get("tTutorialStep9"));
}

TEST_F(BattleHudTest, RecruitButtonsFollowTheUnlockTable) {
  Own({231, 12});
  StartedBattle();
  struct Case {
    int type;
    // Type 1 stays locked while type 2 is open, so unlocking one type does not imply the types
    // below it.
    bool unlocked;
  } cases[] = {{0, true}, {18, true}, {1, false}, {2, true}, {19, true}, {20, false}, {31, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(team->sButtonAvailable[static_cast<size_t>(c.type)], c.unlocked) << c.type;
    EXPECT_EQ(ButtonShown(c.type), c.unlocked) << c.type;
  }
  // A placeholder stands in for every hidden button, made once.
  int hidden = 0;
  for (const auto& b : team->sbutton) hidden += b->activeSelf() ? 0 : 1;
  Transform* grid = team->sbutton[0]->transform()->parent();
  // Counts the grid's children whose name starts with "EmptyButton"; rfind with position 0 matches
  // at the start only.
  auto placeholders = [&] {
    int n = 0;
    for (int i = 0; i < grid->childCount(); ++i)
      n += grid->GetChild(i)->gameObject()->name.rfind("EmptyButton", 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(placeholders(), hidden);
  // The cleared flag is what keeps the second ActivateRectruitButtons call from adding another set
  // of placeholders.
  EXPECT_FALSE(team->createEmptyButtons);
  team->ActivateRectruitButtons();
  EXPECT_EQ(placeholders(), hidden);
  // The test switch opens everything.
  team->availableAll = true;
  team->ActivateRectruitButtons();
  EXPECT_TRUE(ButtonShown(31));
  // Besides opening the buttons, the switch overwrites the cash and raises the team limit to 32,
  // one place for each unit type.
  EXPECT_EQ(team->cash, 5000);
  EXPECT_EQ(team->maxTeamSize, 32);
}

TEST_F(BattleHudTest, AFixedUnitMissionShowsOnlyItsUnitAndTheHeroes) {
  Own({401, 10});
  MissionManager::mIndex = 13;  // the rifleman's mission
  MissionManager::mIndexD = 13;
  StartedBattle();
  ASSERT_EQ(MissionManager::GetMissionSoldier(), 1);
  for (int t = 0; t < 32; ++t) {
    // Type 1 is the mission's own soldier and 28 the unlocked hero. Type 0, open in ordinary
    // missions, is hidden here as well.
    bool want = t == 1 || t == 28;  // the hero keeps its own unlock
    EXPECT_EQ(ButtonShown(t), want) << t;
  }
  EXPECT_FALSE(team->sButtonAvailable[0]);
  EXPECT_EQ(team->activateAnyUnitText->text, Trl::Get("tAnyUnitInfoNotActiveOnMission"));
  EXPECT_TRUE(Shown(team->activateAnyUnitButtonDisabledOff) ||
              team->activateAnyUnitButtonDisabledOff->activeSelf());
  EXPECT_FALSE(team->activateAnyUnitButton->activeSelf());
}

TEST_F(BattleHudTest, TheAnyUnitControlsFollowTheStoreTheMissionAndTheTutorial) {
  StartedBattle();
  EXPECT_EQ(team->activateAnyUnitText->text, Trl::Get("tActivateAnyUnitInfo"));
  EXPECT_FALSE(team->activateAnyUnitButton->activeSelf());
  EXPECT_TRUE(team->activateAnyUnitButtonDisabled0->activeSelf());
  SaveWrapper::SetInt(SaveKeys::AnyUnit, 3);
  // The count is read from the store on refresh, so the new 3 becomes visible only after this
  // call.
  team->UpdateAnyUnitUI();
  EXPECT_TRUE(team->activateAnyUnitButton->activeSelf());
  EXPECT_EQ(team->anyUnitCountText->text, "3x");
  team->OnActivateAnyUnit();
  EXPECT_EQ(team->activateAnyUnitText->text, Trl::Get("tSelectAnyUnitInfo"));
  EXPECT_FALSE(team->activateAnyUnitButton->activeSelf());
  EXPECT_TRUE(team->activateAnyUnitButtonDisabledOff->activeSelf());
  // The any-unit is in force at this point, yet the tutorial's text takes precedence over the
  // selection text.
  team->tutorialStep = 3;
  team->UpdateAnyUnitUI();
  EXPECT_EQ(team->activateAnyUnitText->text, Trl::Get("tAnyUnitInfoNotActiveOnTutorial"));
  // During the tutorial only the first unit can be recruited.
  team->ActivateRectruitButtons();
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_FALSE(ButtonShown(18));
  // The first button is visible while its availability flag is false, so the flag cannot stand in
  // for visibility.
  EXPECT_FALSE(team->sButtonAvailable[0]);
}

TEST_F(BattleHudTest, TheAirstrikeButtonsPriceFollowsTheUpgrades) {
  struct Case {
    std::vector<int> owned;
    bool shown;
    int price;
  } cases[] = {{{}, false, 500},        {{101}, true, 500},      {{101, 102}, true, 400},
               {{101, 103}, true, 300}, {{101, 104}, true, 200}, {{104}, true, 200}};
  for (const Case& c : cases) {
    // Each case needs a fresh store and a new battle, otherwise the upgrades of earlier cases
    // would add up. The runner's own SetUp and TearDown still pair with these calls.
    TearDown();
    SetUp();
    Own(c.owned);
    StartBattle();
    Frames(1);
    SCOPED_TRACE(c.price);
    EXPECT_EQ(team->airstrikeButton->activeSelf(), c.shown);
    EXPECT_EQ(team->airstrikePrice, c.price);
    if (c.shown) {
      EXPECT_EQ(Price(team->airstrikeButton), c.price);
    }
  }
}

TEST_F(BattleHudTest, ButtonsGetTheirPriceLabelsAndTheHealButtonFollowsTheSelection) {
  Own({203});
  StartedBattle();
  EXPECT_EQ(Price(team->sbutton[2]), team->setupSoldier[2].price);
  EXPECT_EQ(Price(team->upgradeSpotButton), team->spotUpgradePrice);
  EXPECT_EQ(Price(team->droneButton), team->dronePrice);
  EXPECT_TRUE(team->droneButton->activeSelf());
  Soldier* s = PlaceSoldier(1, 0);
  team->ActivateMember(s->gameObject());
  // The button is given 0.35 s to follow each change of selection or hit points; it is not read
  // straight after the change.
  StepSeconds(0.35f);
  EXPECT_FALSE(team->healButton->activeSelf());
  s->HP = s->FullHP() / 2;
  StepSeconds(0.35f);
  ASSERT_TRUE(s->NeedHeal());
  EXPECT_TRUE(team->healButton->activeSelf());
  EXPECT_EQ(team->healButtonText->GetComponent<SetupText>()->price, s->GetHealPrice());
  team->ActivateMember(nullptr);
  StepSeconds(0.35f);
  EXPECT_FALSE(team->healButton->activeSelf());
}

TEST_F(BattleHudTest, TheShieldControlsFollowTheStoredCount) {
  StartedBattle();
  EXPECT_EQ(team->shieldCountText->text, "0x");
  EXPECT_FALSE(team->activateShieldButton->activeSelf());
  EXPECT_TRUE(team->activateShieldButtonDisabled->activeSelf());
  EXPECT_FALSE(team->activatedShieldText->activeSelf());
  // A reward collected in the battle refreshes them through the services' hook.
  SaveWrapper::SetInt(SaveKeys::Shield, 1);
  // Stops the test if the battle has not set the hook, before the next line calls it.
  ASSERT_TRUE(VideoReward::updateShieldUI);
  VideoReward::updateShieldUI();
  EXPECT_TRUE(team->activateShieldButton->activeSelf());
  EXPECT_EQ(team->shieldCountText->text, "1x");
}

TEST_F(BattleHudTest, SoundsPlayOnlyWithTheirSettingAndVoicesWaitForTheStart) {
  StartBattle();
  SoundsOn();
  // A single known clip gives PlayYes something to play, so the count of one below comes from it
  // and not from PlayReady.
  team->sfxYes = {team->sfxNoCash};
  team->PlayReady();  // start-up: no selection voices yet
  team->PlayYes();
  EXPECT_EQ(Played("Team").size(), 1u);
  MUI_data::Set(2, false);
  team->PlayYes();
  EXPECT_EQ(Played("Team").size(), 1u);
}

TEST_F(BattleHudTest, DuringTheTutorialCashIsToppedUpTo100WithinASecond) {
  MissionManager::mIndex = 0;
  MissionManager::mIndexD = 0;
  StartBattle();
  StepSeconds(1.5f);
  ASSERT_EQ(team->tutorialStep, 1);
  team->cash = 30;
  // Cash is raised to 100, not by 100: 30 becomes 100, while 250 is left alone.
  StepSeconds(1.05f);
  EXPECT_EQ(team->cash, 100);
  team->cash = 250;
  StepSeconds(1.05f);
  EXPECT_EQ(team->cash, 250);
}

}  // namespace
}  // namespace gwtest
