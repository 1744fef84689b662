// The confirm window and the battle's actions on the test battle: recruiting with and
// without the question, the window's texts, the tutorial's refusals, throws and the
// airstrike with their range rule, the spot move, sales, spot upgrades, the supply box and
// the two stored consumables.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/control/RewardManager.h"
#include "battle/control/Spot.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "shell/storage/SaveKeys.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace gwtest {
namespace {

// Stands in for the airstrike's bomb: counts the copies and their orders.
class CountedBomb : public Component {
 public:
  // The counters are shared by all copies of the bomb and outlive a test, so SetUp sets them back
  // to zero.
  static inline int placed = 0, aimed = 0, armed = 0;
  void Awake() override { ++placed; }
  void SetTarget(Vector3) { ++aimed; }
  // Counts the order only if the object handed over really carries a MonsterScript, so a wrong or
  // null object shows up as a missing count.
  void SetMonsterScript(GameObject* registry) {
    if (registry && registry->GetComponent<MonsterScript>()) ++armed;
  }
  // Both orders reach a bomb as messages by name, so the names bound here must match those the
  // airstrike sends.
  static void Describe(TypeBuilder<CountedBomb>& t) {
    t.Message("SetTarget", &CountedBomb::SetTarget)
        .Message("SetMonsterScript", &CountedBomb::SetMonsterScript);
  }
};

// Starts every test with confirmations switched on and the bomb counters at zero; tests that want
// actions carried out at once switch setting 6 off themselves.
class ConfirmWindowTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Register<CountedBomb>("CountedBomb");
    CountedBomb::placed = CountedBomb::aimed = CountedBomb::armed = 0;
    MUI_data::Set(6, true);  // battle actions are confirmed
  }
  // Passes true so that the label is found even while the window is inactive.
  std::string WindowText() const {
    return team->confirmWindow->GetComponentInChildren<TextMesh>(true)->text;
  }
  // Counts the plays of the no-cash clip by its name, ignoring the controller's other sounds.
  // Without such a clip the result is 0.
  int NoCashPlays() const {
    int n = 0;
    for (const std::string& c : Played("Team"))
      if (team->sfxNoCash && c == team->sfxNoCash->name) ++n;
    return n;
  }
  // With no unit placed, selecting a spot opens the recruit menu by itself. It is closed again so
  // that its stopped clock does not affect the test.
  void SelectEmptySpot(size_t i) {
    team->ProcessSpot(SpotAt(i));
    if (Shown(team->spawnMenuButtons)) team->OpenCloseSpawnMenuButtons();
  }
};

TEST_F(ConfirmWindowTest, RecruitingAsksWithTheUnitsFiguresAndYesPlacesItAndRestoresTime) {
  StartedBattle();
  team->cash = 500;
  SelectEmptySpot(1);
  // The argument counts from 1 while unit types count from 0, so 1 asks for type 0, and the
  // pending action is noted as "s1".
  team->SpawnMember(1);
  ASSERT_TRUE(Shown(team->confirmWindow));
  EXPECT_EQ(team->confirmAction, "s1");
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(WindowText(), Trl::Get("tBuySoldier") + " " + Trl::Get("tUnit0") + "\n\n" +
                              Trl::Get("tHP") + " 150     " + Trl::Get("tRange") + " 12m\n" +
                              Trl::Get("tDamage") + " 24 - 35     " + Trl::Get("tRatio") +
                              " 85/min\n\n" + Trl::Get("tCost") + ": " + Format::Cash(100));
  EXPECT_EQ(team->memberCount, 0);
  team->ButtonYes();
  EXPECT_FALSE(Shown(team->confirmWindow));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(team->memberCount, 1);
  // The 100 is taken on Yes and not when the question is asked: 500 becomes 400.
  EXPECT_EQ(team->cash, 400);
  EXPECT_EQ(team->GetSoldierOnSpot(SpotAt(1)), team->member[0].Get());
  // The pending action is emptied once it has been carried out.
  EXPECT_TRUE(team->confirmAction.empty());
}

TEST_F(ConfirmWindowTest, WithConfirmationsOffARecruitIsPlacedAtOnceButTheAbortIsStillAsked) {
  StartedBattle();
  MUI_data::Set(6, false);
  SelectEmptySpot(0);
  team->SpawnMember(1);
  EXPECT_FALSE(Shown(team->confirmWindow));
  EXPECT_EQ(team->memberCount, 1);
  // Setting 6 covers purchases such as the recruit above; leaving the mission asks regardless of
  // it.
  team->ExitGame();
  EXPECT_TRUE(Shown(team->confirmWindow));
  EXPECT_EQ(WindowText(), Trl::Get("tAbortMission"));
  // "No" closes it and the game goes on.
  team->ButtonNo();
  EXPECT_FALSE(Shown(team->confirmWindow));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ConfirmWindowTest, ShortCashPlaysTheNoCashSoundAndAsksNothing) {
  StartedBattle();
  SoundsOn();
  // The credit line counts towards the price of 250: 149 + 100 falls one short, while 150 + 100
  // meets it exactly and is enough.
  team->debet = 100;
  team->cash = 149;
  SelectEmptySpot(0);
  team->SpawnMember(2);  // 250
  EXPECT_FALSE(Shown(team->confirmWindow));
  EXPECT_EQ(NoCashPlays(), 1);
  team->cash = 150;  // with the credit line: 250
  team->SpawnMember(2);
  EXPECT_TRUE(Shown(team->confirmWindow));
}

TEST_F(ConfirmWindowTest, TheTurretTheDroneAndTheVehicleTextsNameTheirFigures) {
  Own({203});
  StartedBattle();
  // Plenty of cash keeps the price check from refusing before a text is built.
  team->cash = 100000;
  team->SpawnMember(8);  // the sentry gun
  EXPECT_EQ(WindowText(), Trl::Get("tBuyTurret") + " " + Trl::Get("tSentryGun") + "\n" +
                              Trl::Get("tRange") + " 14m\n" + Trl::Get("tDamage") + " 40\n" +
                              Trl::Get("tRatio") + " 240/min\n" +
                              Trl::Get("tDontShootToCrawlersAndDogs") + "\n\n" + Trl::Get("tCost") +
                              ": " + Format::Cash(800));
  team->ButtonNo();
  team->SpawnMember(18);  // the decoy
  // The decoy's text leaves out range, damage and rate, and the vehicle's below shrinks to its
  // short name and cost.
  EXPECT_EQ(WindowText(), Trl::Get("tBuyDecoy") + "\n" + Trl::Get("tHP") + " 800\n\n" +
                              Trl::Get("tCost") + ": " + Format::Cash(300));
  team->ButtonNo();
  team->SpawnMember(25);
  EXPECT_EQ(WindowText(),
            Trl::Get("tuCommander1Short") + "\n\n" + Trl::Get("tCost") + ": " + Format::Cash(3000));
  team->ButtonNo();
  team->BuyDrone();
  EXPECT_EQ(WindowText(), Trl::Get("tBuyDrone") + "\n\n" + Trl::Get("tCost") + ": " +
                              Format::Cash(team->dronePrice));
}

TEST_F(ConfirmWindowTest, TheUpgradeAndSaleQuestionsFollowTheSelectedUnit) {
  StartedBattle();
  team->cash = 100000;
  Soldier* s = PlaceSoldier(1, 0);
  team->ActivateMember(s->gameObject());
  team->UpgradeMember();
  // Turns a multiplier into a percentage and cuts off the fraction: 1.25 reads as 125%.
  auto pct = [](float m) { return std::to_string(static_cast<int>(m * 100)) + "%"; };
  EXPECT_EQ(WindowText(), Trl::Get("tUpgradeAcc") + "\n" + Trl::Get("tHP") + " " +
                              pct(Soldier::GetHPMul(0)) + "  ->  " + pct(Soldier::GetHPMul(1)) +
                              "\n" + Trl::Get("tDamage") + " " + pct(Soldier::GetDamageMul(0)) +
                              "  ->  " + pct(Soldier::GetDamageMul(1)) + "\n" + Trl::Get("tRatio") +
                              " " + pct(2 - Soldier::GetRatioMul(0)) + "  ->  " +
                              pct(2 - Soldier::GetRatioMul(1)) + "\n" + Trl::Get("tCost") + ": " +
                              Format::Cash(s->GetUpgradePrice()));
  team->ButtonNo();
  team->SellMember();
  EXPECT_EQ(WindowText(), Trl::Get("tSellSoldier") + "  " + Format::Cash(s->GetSellPrice()));
  // The price is stored when the question opens, so it is the one the player was shown.
  EXPECT_EQ(team->sellPrice, s->GetSellPrice());
  team->ButtonNo();
  // A decoy is removed for nothing.
  GameObject* decoy = PlaceUnit(17, 2);
  team->ActivateMember(decoy);
  team->SellMember();
  EXPECT_EQ(WindowText(), Trl::Get("tSellDecoy"));
  int before = team->cash;
  team->ButtonYes();
  EXPECT_EQ(team->cash, before);
  EXPECT_FALSE(team->HasSoldierOfType(17));
  // With nothing selected the sale closes the window.
  team->ActivateMember(nullptr);
  team->SellMember();
  EXPECT_FALSE(Shown(team->confirmWindow));
}

TEST_F(ConfirmWindowTest, TheTutorialRefusesUpgradesSpotsTheBoxAndSalesSilently) {
  StartedBattle();
  SoundsOn();
  // With cash in plenty and sounds on, a refusal can come only from the tutorial, and the silence
  // checked below means something.
  team->cash = 100000;
  team->tutorialStep = 1;
  for (const char* act : {"tUpgradeAcc", "tUpgradeSpot", "tUpgradeSpot2", "tUpgradeSpotProtect",
                          "tAmmoBoxQuestion", "tSellSoldier"}) {
    team->StartConfirmWindow(act);
    EXPECT_FALSE(Shown(team->confirmWindow)) << act;
  }
  EXPECT_EQ(NoCashPlays(), 0);
  EXPECT_TRUE(Played("Team").empty());
  team->StartConfirmWindow("tUpgradeSpot3");
  EXPECT_TRUE(Shown(team->confirmWindow));
  team->ButtonNo();
  team->StartAirstrike();
  EXPECT_EQ(team->grenade, 0);
}

TEST_F(ConfirmWindowTest, SpotUpgradesChargeTheirOwnPriceUnderTheFirstOnesText) {
  Own({146});
  StartedBattle();
  team->cash = 10000;
  // Spot upgrades act on the selected spot, so one has to be chosen first.
  SelectEmptySpot(0);
  Spot* spot = SpotAt(0)->GetComponent<Spot>();
  team->SlotU1();
  EXPECT_EQ(WindowText(), Trl::Get("tUpgradeSpot"));
  team->ButtonYes();
  EXPECT_EQ(spot->upgrade, 1);
  EXPECT_EQ(team->cash, 10000 - team->spotUpgradePrice);
  // The second level is offered only after the first has been bought; its price is then taken on
  // top of the first one's.
  EXPECT_TRUE(Shown(team->upgradeSpot2Button));
  team->SlotU2();
  EXPECT_EQ(WindowText(), Trl::Get("tUpgradeSpot"));
  team->ButtonYes();
  EXPECT_EQ(spot->upgrade, 2);
  EXPECT_EQ(team->cash, 10000 - team->spotUpgradePrice - team->spotUpgrade2Price);
  EXPECT_FALSE(Shown(team->upgradeSpot2Button));
  EXPECT_FALSE(Shown(team->upgradeSpot3Button));  // a third level is not owned
}

TEST_F(ConfirmWindowTest, TheRangeRuleKeepsThrowsAwayFromSoldiersAndWithinReach) {
  StartedBattle();
  Soldier* s = PlaceSoldier(0, 0);
  team->ActivateMember(s->gameObject());
  Vector3 p = s->transform()->position();
  // Offsets are measured from the soldier. An airstrike is refused at 2.0 and allowed at 2.5; a
  // throw reaches 20 but not 21, while an airstrike has no such reach and passes at 21.
  struct Case {
    Vector3 at;
    bool airstrike, ok;
  } cases[] = {
      {p + Vector3(2.0f, 0, 0), true, false}, {p + Vector3(2.5f, 0, 0), true, true},
      {p + Vector3(0, 0, 21), false, false},  {p + Vector3(0, 0, 20), false, true},
      {p + Vector3(0, 0, 21), true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(team->CheckGrenadeRanges(c.at, c.airstrike), c.ok) << c.at.x << " " << c.at.z;
  // A decoy or a turret close by does not count.
  PlaceUnit(17, 1);
  Vector3 decoy = SpotAt(1)->transform()->position();
  // Half a unit from the decoy passes, although the same distance from a soldier would be refused.
  EXPECT_TRUE(team->CheckGrenadeRanges(decoy + Vector3(0.5f, 0, 0), true));
}

TEST_F(ConfirmWindowTest, AThrowOrdersTheSelectedSoldierAndAFarOneEndsTargeting) {
  StartedBattle();
  Soldier* s = PlaceSoldier(0, 0);
  team->ActivateMember(s->gameObject());
  s->grenades[0] = 1;
  team->GrenadeOn(1);
  EXPECT_EQ(team->grenade, 1);
  EXPECT_TRUE(Shown(team->grenadeRangeMax));
  // The ring's scale is a diameter: 40 across for a reach of 20.
  EXPECT_EQ(team->grenadeRangeMax->transform()->localScale, Vector3(40, 40, 40));
  // A distance of 25 is beyond the reach of 20, so targeting ends and the grenade stays in stock.
  team->CommandGrenade(s->transform()->position() + Vector3(0, 0, 25));
  EXPECT_EQ(team->grenade, 0);
  EXPECT_FALSE(Shown(team->grenadeRangeMax));
  EXPECT_EQ(s->grenades[0], 1);
  // A second press of the same mode leaves it.
  team->GrenadeOn(1);
  team->GrenadeOn(1);
  EXPECT_EQ(team->grenade, 0);
}

TEST_F(ConfirmWindowTest, TheAirstrikeDrops15BombsOverSecondsAndIsChargedOnce) {
  Own({101});
  StartedBattle();
  // Replaces the real bomb before the strike starts, so that the strike makes copies which only
  // count themselves.
  team->airstrikeBomb = std::make_shared<Template>(
      "CountedBomb", std::make_shared<const nlohmann::json>(nlohmann::json::parse(
                         R"({"name": "Bomb", "components": [{"type": "CountedBomb"}]})")));
  ASSERT_EQ(team->airstrikePrice, 500);
  team->cash = 1000;
  PlaceSoldier(0, 0);
  team->StartAirstrike();
  ASSERT_EQ(team->grenade, 10);
  // Too close to a soldier: refused, targeting over, nothing paid.
  team->CommandGrenade(SpotAt(0)->transform()->position() + Vector3(2, 0, 0));
  EXPECT_EQ(team->grenade, 0);
  // Waits a second so that a bomb dropped late by the refused strike would still be counted.
  StepSeconds(1);
  EXPECT_EQ(CountedBomb::placed, 0);
  EXPECT_EQ(team->cash, 1000);
  team->StartAirstrike();
  team->CommandGrenade(Vector3(0, 0, 10));
  // The price is taken in full at the tap, before any game time has passed.
  EXPECT_EQ(team->cash, 500);
  StepSeconds(2.5f);
  // After 2.5 s the strike is under way but not finished, which shows that the bombs do not all
  // appear at once.
  EXPECT_GT(CountedBomb::placed, 0);
  EXPECT_LT(CountedBomb::placed, 15);
  StepSeconds(7);
  // All three counters must agree; a bomb that was placed but not aimed or not armed would leave
  // one of them short.
  EXPECT_EQ(CountedBomb::placed, 15);
  EXPECT_EQ(CountedBomb::aimed, 15);
  EXPECT_EQ(CountedBomb::armed, 15);
  // Still 500, so the later bombs cost nothing more.
  EXPECT_EQ(team->cash, 500);
}

TEST_F(ConfirmWindowTest, TheTargetTapTestsThePriceAgainSoCashNeverPassesTheCreditLine) {
  Own({101, 200});
  StartedBattle();
  SoundsOn();
  // 600 covers the strike's 500 when targeting begins; lowering it to 100 afterwards leaves the
  // check at the tap to catch the shortage.
  team->cash = 600;
  team->StartAirstrike();
  team->cash = 100;  // spent while targeting
  team->CommandGrenade(Vector3(0, 0, 10));
  StepSeconds(1);
  EXPECT_EQ(team->cash, 100);
  EXPECT_EQ(team->grenade, 0);
  EXPECT_EQ(NoCashPlays(), 1);
  // The spot move likewise.
  PlaceSoldier(0, 0);
  SelectEmptySpot(2);
  // Exactly the price is enough to enter the move mode.
  team->cash = team->moveSpotPrice;
  team->MoveSpot();
  ASSERT_EQ(team->grenade, 100);
  team->cash = 0;
  Vector3 before = SpotAt(2)->transform()->position();
  team->CommandGrenade(before + Vector3(0, 0, -4));
  EXPECT_EQ(team->cash, 0);
  EXPECT_EQ(SpotAt(2)->transform()->position(), before);
  // The count runs on from the airstrike above: one sound for each of the two refusals.
  EXPECT_EQ(NoCashPlays(), 2);
}

TEST_F(ConfirmWindowTest, ASpotMoveNeedsAReachablePointAwayFromTheOtherSpots) {
  Own({200});
  StartedBattle();
  team->cash = 5000;
  PlaceSoldier(0, 0);
  SelectEmptySpot(2);
  GameObject* moved = SpotAt(2);
  Vector3 other = SpotAt(3)->transform()->position();
  team->MoveSpot();
  ASSERT_EQ(team->grenade, 100);
  // 1.5 from another spot.
  team->CommandGrenade(other + Vector3(1.5f, 0, 0));
  // Unlike a throw out of range, a refused point keeps the mode on, so the player can tap
  // somewhere else. Nothing has been charged.
  EXPECT_EQ(team->grenade, 100);
  EXPECT_EQ(team->moveSpotResultText, Trl::Get("tMoveSpotErrorTooClose"));
  EXPECT_NE(team->UI_InfoText->text.find(Trl::Get("tMoveSpotErrorTooClose")), std::string::npos);
  // Off the walkable ground.
  team->CommandGrenade(Vector3(200, 0, 200));
  EXPECT_EQ(team->grenade, 100);
  EXPECT_EQ(team->moveSpotResultText, Trl::Get("tMoveSpotErrorWrongPlace"));
  EXPECT_EQ(team->cash, 5000);
  Vector3 to = moved->transform()->position() + Vector3(0, 0, -4);
  team->CommandGrenade(to);
  EXPECT_EQ(team->grenade, 0);
  EXPECT_EQ(team->cash, 5000 - team->moveSpotPrice);
  Vector3 now = moved->transform()->position();
  // The spot may settle a little away from the tapped point, hence the tolerance of 0.35.
  EXPECT_NEAR(now.x, to.x, 0.35f);
  EXPECT_NEAR(now.z, to.z, 0.35f);
  EXPECT_GT(moved->GetComponent<Spot>()->moved, 0);
  // The selection marker must move along with the spot.
  EXPECT_EQ(team->spotSelect->transform()->position(), now);
}

TEST_F(ConfirmWindowTest, TheSupplyBoxIsAskedOnceItIsNotOutAndChargedWhenItAppears) {
  StartedBattle();
  team->cash = 1000;
  Soldier* s = PlaceSoldier(0, 0);
  // Selects the soldier's spot before the box is ordered.
  team->ProcessSpot(s->spot.Get());
  team->BuyAmmo();
  ASSERT_TRUE(Shown(team->confirmWindow));
  team->ButtonYes();
  // A few frames pass between the answer and the box; by then both the box and the charge must be
  // there.
  Frames(3);
  EXPECT_TRUE(RewardManager::alive);
  EXPECT_EQ(team->cash, 1000 - team->ammoBoxPrice);
  EXPECT_FALSE(Shown(team->ammoBoxButton));
  // While a box is out, a second order opens no question.
  team->BuyAmmo();
  EXPECT_FALSE(Shown(team->confirmWindow));
}

TEST_F(ConfirmWindowTest, TheConsumablesSpendOneStoredCountAndMarkTheChange) {
  StartedBattle();
  SaveWrapper::SetInt(SaveKeys::Shield, 2);
  SaveWrapper::SetInt(SaveKeys::AnyUnit, 0);
  // The count was written to the store after the battle had started, so the controls need this
  // refresh to see it.
  team->UpdateShieldUI();
  EXPECT_TRUE(Shown(team->activateShieldButton));
  team->OnActivateShield();
  EXPECT_TRUE(team->IsShieldActive());
  EXPECT_EQ(SaveWrapper::GetInt(SaveKeys::Shield), 1);
  // Marks that the store has changed. The failed any-unit below, with a count of 0, must leave the
  // mark at 1.
  EXPECT_EQ(SaveWrapper::GetInt(SaveKeys::OtherSaveChanges), 1);
  EXPECT_FALSE(Shown(team->activateShieldButton));
  EXPECT_TRUE(Shown(team->activatedShieldText));
  EXPECT_EQ(team->shieldCountText->text, "1x");
  team->OnActivateAnyUnit();
  EXPECT_FALSE(team->anyUnitIsActive);
  EXPECT_EQ(SaveWrapper::GetInt(SaveKeys::OtherSaveChanges), 1);
}

TEST_F(ConfirmWindowTest, ALockedUnitBoughtWithTheAnyUnitUsesItUpAndAnUnlockedOneDoesNot) {
  StartedBattle();
  team->cash = 10000;
  SaveWrapper::SetInt(SaveKeys::AnyUnit, 1);
  team->OnActivateAnyUnit();
  ASSERT_TRUE(team->anyUnitIsActive);
  EXPECT_TRUE(team->sbutton[1]->activeSelf());  // locked, shown while the any-unit is in force
  // The any-unit makes a locked button visible without marking the type as available.
  EXPECT_FALSE(team->sButtonAvailable[1]);
  MUI_data::Set(6, false);
  SelectEmptySpot(0);
  team->SpawnMember(1);  // type 0 is always unlocked
  EXPECT_TRUE(team->anyUnitIsActive);
  SelectEmptySpot(1);
  // This is type 1, which is still locked, so buying it uses up the any-unit and hides its button
  // again.
  team->SpawnMember(2);
  EXPECT_FALSE(team->anyUnitIsActive);
  EXPECT_TRUE(team->HasSoldierOfType(1));
  EXPECT_FALSE(team->sbutton[1]->activeSelf());
}

}  // namespace
}  // namespace gwtest
