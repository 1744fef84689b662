/*
 * Runs the team manager inside a started battle and checks how it handles money, the roster and
 * the selection. A test writes the manager's fields directly (cash, credit line, multiplier,
 * active spot), calls an action and reads the same fields back, so inputs must be set before the
 * call. The game mode and mission number are statics of MissionManager, which is why tests switch
 * them without touching the team. Where the order of set-up matters, the unit's template is
 * swapped for one carrying a logging component, and the messages it receives are compared as a
 * whole list.
 */
#include "battle/control/TeamManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "battle/control/Spot.h"
#include "battle/units/SoldierInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

// Notes every set-up message a placed unit gets, in order.
class MessageLog : public Component {
 public:
  // Static because the spawn call creates the component itself and the test holds no pointer to
  // it. It outlives a single test, so SetUp has to empty it.
  static inline std::vector<std::string> got;
  void Note(const std::string& m) { got.push_back(m); }
  void SetSoldierMenu(GameObject*) { Note("SetSoldierMenu"); }
  void SetSoldierText(GameObject*) { Note("SetSoldierText"); }
  void SetSoldierTextData(GameObject*) { Note("SetSoldierTextData"); }
  void Select(bool v) { Note(v ? "Select true" : "Select false"); }
  void SetSpot(GameObject*) { Note("SetSpot"); }
  void PrintStats() { Note("PrintStats"); }
  void SetAngle(float) { Note("SetAngle"); }
  void SetGunType(int) { Note("SetGunType"); }
  void SetPrice(int) { Note("SetPrice"); }
  // Binds each message name to its handler. A new set-up message needs an entry here before it can
  // show up in the expected lists.
  static void Describe(TypeBuilder<MessageLog>& t) {
    t.Message("SetSoldierMenu", &MessageLog::SetSoldierMenu)
        .Message("SetSoldierText", &MessageLog::SetSoldierText)
        .Message("SetSoldierTextData", &MessageLog::SetSoldierTextData)
        .Message("Select", &MessageLog::Select)
        .Message("SetSpot", &MessageLog::SetSpot)
        .Message("PrintStats", &MessageLog::PrintStats)
        .Message("SetAngle", &MessageLog::SetAngle)
        .Message("SetGunType", &MessageLog::SetGunType)
        .Message("SetPrice", &MessageLog::SetPrice);
  }
};

// Builds a template in memory whose one listed component is the logger. The type string has to
// match the name registered in SetUp.
std::shared_ptr<Template> LoggingTemplate(const char* name) {
  auto j = std::make_shared<nlohmann::json>(
      nlohmann::json{{"name", name}, {"components", {{{"type", "MessageLog"}}}}});
  return std::make_shared<Template>(name, j);
}

class TeamManagerTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Register<MessageLog>("MessageLog");
    // The list is static, so entries from an earlier test in the same process would otherwise come
    // first and break the order checks.
    MessageLog::got.clear();
    StartBattle();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use team
    // without checking it.
    ASSERT_NE(team, nullptr);
  }
  // Returns what one kill pays at the given cash. Cash is overwritten on each call, but the
  // carried fraction in rest is left alone: callers either reset it or rely on it.
  int Bounty(int cash) {
    team->cash = cash;
    int before = team->cash;
    team->AddCashZombie();
    return team->cash - before;
  }
};

TEST_F(TeamManagerTest, KillBountyFollowsTheCashBands) {
  struct Case {
    int cash;
    int pays;
  };
  // The values sit on the band edges. 1999 still pays 15 and 2000 pays 14; 17000 and 25000 belong
  // to the band below them. The payout does not fall steadily: 7999 pays 4, exactly 8000 pays 2,
  // and 8001 pays 3.
  for (Case c : {Case{-500, 15},
                 {0, 15},
                 {1999, 15},
                 {2000, 14},
                 {2999, 14},
                 {7000, 4},
                 {7999, 4},
                 {8000, 2},
                 {8001, 3},
                 {17000, 3},
                 {17001, 2},
                 {25000, 2},
                 {25001, 1}}) {
    // A fraction left over from the previous case could add 1 to this payout.
    team->rest = 0;
    EXPECT_EQ(Bounty(c.cash), c.pays) << "cash " << c.cash;
  }
}

TEST_F(TeamManagerTest, AFractionalBountyCarriesItsFractionToTheNextKill) {
  team->zombieCashMul = 1.1f;  // 15 x 1.1 = 16.5
  std::vector<int> paid;
  for (int i = 0; i < 4; ++i) paid.push_back(Bounty(100));
  // The first kill earns 16.5, pays 16 and keeps 0.5. The second earns 16.5 + 0.5 = 17 and keeps
  // nothing, so the pattern repeats every two kills.
  EXPECT_EQ(paid, (std::vector<int>{16, 17, 16, 17}));
}

TEST_F(TeamManagerTest, AMissionWithoutBountiesPaysNothingExceptTheEscortModesOne) {
  MissionManager::mIndex = 14;  // pays no bounty
  // A non-zero remainder shows that an unpaid kill neither spends nor clears the fraction.
  team->rest = 0.25f;
  EXPECT_EQ(Bounty(100), 0);
  EXPECT_FLOAT_EQ(team->rest, 0.25f);
  // Mode 3 pays 1 even in a mission that pays no bounty, so the mode outranks the mission number
  // here.
  MissionManager::difficulty = 3;
  team->rest = 0;
  EXPECT_EQ(Bounty(100), 1);
}

TEST_F(TeamManagerTest, BossBountyByCashBandAndMode) {
  struct Case {
    int mode;
    int cash;
    int pays;
  };
  // The boss bounty peaks in the middle: 800 at 1500 cash, 1000 at 5000, then less as cash grows.
  // Mode 4 pays a twentieth of mode 0, for example 800 / 20 = 40.
  for (Case c : {Case{0, 1500, 800},
                 {0, 5000, 1000},
                 {0, 9000, 500},
                 {0, 18000, 400},
                 {0, 26000, 200},
                 {4, 1500, 40},
                 {4, 5000, 50},
                 {4, 26000, 10}}) {
    MissionManager::difficulty = c.mode;
    team->cash = c.cash;
    team->AddCashZombieBoss();
    EXPECT_EQ(team->cash - c.cash, c.pays) << "mode " << c.mode << " cash " << c.cash;
  }
  MissionManager::difficulty = 0;
  // The multiplier that scales kill bounties applies to the boss too: 800 x 1.5 = 1200.
  team->zombieCashMul = 1.5f;
  team->cash = 1500;
  team->AddCashZombieBoss();
  EXPECT_EQ(team->cash, 1500 + 1200);
}

TEST_F(TeamManagerTest, PlacingASoldierSendsItsSetUpInOrderAndChargesOnce) {
  team->soldierPrefab = LoggingTemplate("Logged");
  team->cash = 250;
  team->activeSpot = SpotAt(1);
  team->SpawnSoldier(0, SpotAt(1)->transform()->position(), false, 0);
  EXPECT_EQ(team->cash, 250 - team->setupSoldier[0].price);
  // The whole list is compared, so a missing, repeated or reordered message fails. The unit is
  // selected twice, once before it learns its spot and once after, and the stats are printed last.
  EXPECT_EQ(MessageLog::got,
            (std::vector<std::string>{"SetSoldierMenu", "SetSoldierText", "SetSoldierTextData",
                                      "Select true", "SetSpot", "Select true", "PrintStats"}));
  EXPECT_EQ(team->memberCount, 1);
  EXPECT_TRUE(team->spawned);
  EXPECT_TRUE(team->aliveMember[0]);
  EXPECT_EQ(team->activeMember.Get(), team->member[0].Get());
}

TEST_F(TeamManagerTest, PlacingASentryGunSendsItsOwnSetUp) {
  // A turret's template comes from its own set-up entry, whereas soldiers share the team-wide
  // soldierPrefab.
  team->setupSoldier[7].sentryGunPrefab = LoggingTemplate("LoggedTurret");
  team->cash = 5000;
  team->SpawnSentryGun(7, SpotAt(0)->transform()->position(), false, 0);
  EXPECT_EQ(team->cash, 5000 - team->GetSentryGunPrice(7));
  // Unlike a soldier, a turret gets its text messages before the menu, and its angle, gun type and
  // price between SetSpot and the second selection.
  EXPECT_EQ(MessageLog::got,
            (std::vector<std::string>{"SetSoldierText", "SetSoldierTextData", "SetSoldierMenu",
                                      "Select true", "SetSpot", "SetAngle", "SetGunType",
                                      "SetPrice", "Select true"}));
}

TEST_F(TeamManagerTest, ARefusedPurchasePlaysNoCashAndChangesNothing) {
  SoundsOn();
  team->cash = 50;
  team->debet = 40;  // 90 spendable, the unit costs 100
  team->SpawnSoldier(0, Vector3(), false, 0);
  EXPECT_EQ(team->cash, 50);
  EXPECT_EQ(team->memberCount, 0);
  EXPECT_FALSE(team->spawned);
  // The refusal is still audible: the click is the one sound the team plays.
  EXPECT_EQ(Played("Team"), (std::vector<std::string>{"click"}));
  // With the credit line the same unit can be bought, and cash goes below zero.
  team->debet = 50;
  // 50 cash + 50 credit is exactly the price of 100, so reaching the price is enough to buy.
  team->SpawnSoldier(0, Vector3(), false, 0);
  EXPECT_EQ(team->cash, -50);
  // The accessor reports a debt as zero; the field keeps the real -50.
  EXPECT_EQ(team->Cash(), 0);
}

TEST_F(TeamManagerTest, APurchaseWithNoFreeSlotTakesNoMoney) {
  team->soldierPrefab = LoggingTemplate("Logged");
  // member and aliveMember are indexed by the same slot, so both shrink together to leave one
  // place.
  team->member.resize(1);
  team->aliveMember.resize(1);
  team->cash = 1000;
  team->SpawnSoldier(0, Vector3(), false, 0);
  EXPECT_EQ(team->cash, 900);
  // 900 is enough for the price of 100, so only the full roster can stop this purchase.
  team->SpawnSoldier(0, Vector3(), false, 0);
  EXPECT_EQ(team->cash, 900);
  EXPECT_EQ(team->memberCount, 1);
}

TEST_F(TeamManagerTest, NearestSoldierSkipsTurretsAndTheFarAndPrefersTheEarlierSlot) {
  EXPECT_EQ(team->GetNearestMemeber(Vector3()), nullptr);  // nothing placed yet
  PlaceUnit(7, 0);
  // Asked at the turret's own position, the search still finds nobody: turrets are skipped however
  // close they are.
  EXPECT_EQ(team->GetNearestMemeber(SpotAt(0)->transform()->position()), nullptr);
  GameObject* a = PlaceUnit(0, 1);
  GameObject* b = PlaceUnit(0, 3);
  Vector3 pa = a->transform()->position(), pb = b->transform()->position();
  EXPECT_EQ(team->GetNearestMemeber(pb + Vector3(0.1f, 0, 0)), b);
  // Half way between them: the best distance is kept as an int, so the earlier slot wins.
  EXPECT_EQ(team->GetNearestMemeber((pa + pb) * 0.5f + Vector3(0, 0, 0.01f)), a);
  // The range limit is exclusive: a soldier 300 away is out of reach, one 299 away is found.
  EXPECT_EQ(team->GetNearestMemeber(pa + Vector3(300, 0, 0)), nullptr);
  EXPECT_EQ(team->GetNearestMemeber(pa + Vector3(299, 0, 0)), a);
}

TEST_F(TeamManagerTest, AreaHitReachesSoldiersInRangeHalvedByTheShield) {
  Soldier* near = PlaceSoldier(0, 1);
  Soldier* far = PlaceSoldier(0, 2);
  float full = near->FullHP();
  Vector3 at = near->transform()->position();
  team->Hit(at, 2, 10);
  EXPECT_FLOAT_EQ(near->HP, full - 20);  // healthy: doubled
  EXPECT_FLOAT_EQ(far->HP, full);
  // 100 reaches the soldier as 50; healthy it doubles to 100, the shield then halves it.
  near->HP = full;
  team->shieldIsActive = true;
  team->Hit(at, 2, 100);
  EXPECT_FLOAT_EQ(near->HP, full - 50);
}

TEST_F(TeamManagerTest, AKillingAreaHitLeavesTheRosterInsideTheLoop) {
  SoundsOn();
  Soldier* s = PlaceSoldier(0, 1);
  PlaceSoldier(0, 2);
  GameObject* go = s->gameObject();
  // The raw pointer would dangle once the body is destroyed; the Ref turns false instead, which
  // lets the end of the test check for it.
  Ref<GameObject> body(go);
  // Selecting the victim first gives the kill a selection and a marker to clear.
  team->ActivateMember(go);
  team->Hit(go->transform()->position(), 1, 1000);
  EXPECT_FALSE(s->IsAlive());
  EXPECT_EQ(team->memberCount, 1);
  EXPECT_EQ(team->TeamCount(), 1);
  EXPECT_EQ(team->GetMemberIndex(go), -1);
  EXPECT_EQ(team->activeMember.Get(), nullptr);  // the selection and its marker are cleared
  EXPECT_EQ(team->spotSelect->transform()->position(), Vector3(0, 5000, 0));
  EXPECT_EQ(team->SoldiersCount(), 1);
  // The body stays for 10 s of game time.
  StepSeconds(9.5f);
  // The slot is free while the body still lies there, so a replacement need not wait for the body
  // to go.
  EXPECT_NE(team->FindEmptyIndex(), -1);
  EXPECT_TRUE(static_cast<bool>(body));
  StepSeconds(1);
  EXPECT_FALSE(static_cast<bool>(body));
}

TEST_F(TeamManagerTest, TheEscortModeCountsOnlyTheEscortUnit) {
  PlaceSoldier(0, 0);
  EXPECT_EQ(team->SoldiersCount(), 1);
  // The same roster is now counted differently: the ordinary soldier placed above no longer
  // counts, though TeamCount still includes him.
  MissionManager::difficulty = 3;
  EXPECT_EQ(team->SoldiersCount(), 0);
  Soldier* escort = PlaceSoldier(18, 1);
  EXPECT_TRUE(team->HasSoldierOfType(18));
  EXPECT_EQ(team->SoldiersCount(), 1);
  escort->Die();
  EXPECT_EQ(team->SoldiersCount(), 0);
  EXPECT_EQ(team->TeamCount(), 1);
}

TEST_F(TeamManagerTest, SpotQueriesFindTheUnitStandingThere) {
  GameObject* s = PlaceUnit(0, 1);
  GameObject* g = PlaceUnit(7, 2);
  EXPECT_EQ(team->GetSoldierOnSpot(SpotAt(1)), s);
  EXPECT_EQ(team->GetSoldierOnSpot(SpotAt(2)), g);
  EXPECT_EQ(team->GetSoldierOnSpot(SpotAt(0)), nullptr);
  EXPECT_EQ(team->GetSoldierAround(SpotAt(2)->transform()->position(), 0.5f), g);
}

TEST_F(TeamManagerTest, SellingRefundsFreesTheSlotAndLeavesTheCommanderCount) {
  GameObject* go = PlaceUnit(27, 1);  // the medic commander
  Ref<GameObject> unit(go);
  EXPECT_TRUE(Commander::Medic());
  team->ActivateMember(go);
  // SellSoldier pays out this field, so it must hold the selected unit's price before the call.
  team->sellPrice = go->GetComponent<Soldier>()->GetSellPrice();
  EXPECT_EQ(team->sellPrice, team->setupSoldier[27].price / 2);
  int cash = team->cash;
  team->SellSoldier();
  EXPECT_EQ(team->cash, cash + team->sellPrice);
  EXPECT_EQ(team->memberCount, 0);
  EXPECT_FALSE(Commander::Medic());
  EXPECT_EQ(team->activeMember.Get(), nullptr);
  // The slot, the money and the commander count change at once, but the object itself is gone only
  // after a frame. The raw pointer must not be used from here on.
  Frames(1);
  EXPECT_FALSE(static_cast<bool>(unit));
  EXPECT_EQ(team->FindEmptyIndex(), 0);
  // Nothing selected: nothing sold.
  team->SellSoldier();
  EXPECT_EQ(team->memberCount, 0);
}

TEST_F(TeamManagerTest, UpgradeAndHealChargeTheSelectedSoldier) {
  gwtest::Own({31});  // maximum level 2
  Soldier* s = PlaceSoldier(1, 1);
  team->ActivateMember(s->gameObject());
  int price = team->setupSoldier[1].price;
  team->cash = 10000;
  team->Upgrade();
  EXPECT_EQ(s->level, 1);
  EXPECT_EQ(team->cash, 10000 - price);
  team->Upgrade();
  EXPECT_EQ(s->level, 2);
  // Each step costs the base price times the level reached: 1 x price, then 2 x price, so 3 x
  // price in all.
  EXPECT_EQ(team->cash, 10000 - price - 2 * price);
  // At the top level there is nothing to buy and nothing is charged.
  int cash = team->cash;
  team->Upgrade();
  EXPECT_EQ(s->level, 2);
  EXPECT_EQ(team->cash, cash);

  s->HP = 10;
  // Read while HP is still 10, since the charge has to be compared with the price quoted before
  // healing.
  int heal = s->GetHealPrice();
  team->HealMember();
  EXPECT_EQ(team->cash, cash - heal);
  EXPECT_FLOAT_EQ(s->HP, s->FullHP());
  // Short of cash: refused silently.
  team->cash = heal - 1;
  s->HP = 10;
  team->HealMember();
  EXPECT_FLOAT_EQ(s->HP, 10);
  EXPECT_EQ(team->cash, heal - 1);
}

TEST_F(TeamManagerTest, RestartPaysThePrizeAndRefillsTheSoldiers) {
  Soldier* s = PlaceSoldier(6, 1);
  s->grenades[0] = 0;
  // Restart only tops up: the empty slot goes to its maximum, and a count already above it is not
  // cut down.
  s->grenades[1] = 5;  // above its maximum: kept
  s->HP = 1;
  int cash = team->cash;
  team->Restart(150);
  EXPECT_EQ(team->cash, cash + 150);
  EXPECT_EQ(s->grenades[0], s->maxGrenades[0]);
  EXPECT_EQ(s->grenades[1], 5);
  EXPECT_FLOAT_EQ(s->HP, s->FullHP());
}

TEST_F(TeamManagerTest, VictoryAndTheDoubleRewardBankTheMissionCash) {
  SaveWrapper::SetInt("Cash", 700);
  SaveWrapper::SetInt("Mission1", 5000);
  team->cash = 1234;
  team->Victory();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1934);
  EXPECT_EQ(SaveWrapper::GetInt("Mission1"), 5000);  // a better score stays
  EXPECT_TRUE(Log::Contains("Victory Cash = 1934"));
  team->DoubleReward();
  // The mission cash is banked a second time, 1934 + 1234 = 3168; the whole balance is not
  // doubled.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 3168);
  EXPECT_TRUE(Log::Contains("DoubleReward Cash = 3168"));
  // With no stored score to beat, the next victory writes its own cash as the best.
  SaveWrapper::DeleteKey("Mission1");
  team->Victory();
  EXPECT_EQ(SaveWrapper::GetInt("Mission1"), 1234);
}

TEST_F(TeamManagerTest, VehiclePricesFollowTheUpgrades) {
  EXPECT_FALSE(team->CanOperateBulldozer());
  EXPECT_EQ(team->BulldozerPrice(), 100000);
  EXPECT_EQ(team->APCPrice(), 2000);
  // These upgrades unlock the bulldozer and bring its price from 100000 to 1500; the APC drops
  // from 2000 to 1800.
  gwtest::Own({111, 112, 140, 141});
  EXPECT_TRUE(team->CanOperateBulldozer());
  EXPECT_TRUE(team->CanOperateAPC());
  EXPECT_EQ(team->BulldozerPrice(), 1500);
  EXPECT_EQ(team->APCPrice(), 1800);
}

}  // namespace

namespace {
TEST_F(TeamManagerTest, TheBattleSceneAndEveryUnitLoadWithoutErrors) {
  // Enough to buy one of every type, so a refusal cannot hide a unit that fails to load.
  team->cash = 1000000;
  for (int t = 0; t < 32; ++t) {
    // Four spots are reused in turn for 32 units. The active spot and the position passed below
    // must name the same place.
    team->activeSpot = SpotAt(static_cast<size_t>(t % 4));
    Vector3 p = SpotAt(static_cast<size_t>(t % 4))->transform()->position();
    if (team->setupSoldier[static_cast<size_t>(t)].sentryGun)
      team->SpawnSentryGun(t, p, false, 0);
    else
      team->SpawnSoldier(t, p, false, 0);
  }
  // Lets the new units run their first frames, so errors logged there are caught as well as those
  // from spawning.
  Frames(2);
  EXPECT_EQ(team->memberCount, 32);
  for (const auto& l : Log::Captured()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}
}  // namespace

namespace {
TEST_F(TeamManagerTest, TheEscortUnitGoesOnTheFirstSpotFreeOfCharge) {
  MissionManager::difficulty = 3;
  int cash = team->cash;
  team->Spawn_TV_Man();
  GameObject* spot = GameObject::FindWithTag("Spot");
  GameObject* escort = team->GetSoldierOnSpot(spot);
  // Fatal on purpose: the next lines dereference the escort.
  ASSERT_NE(escort, nullptr);
  EXPECT_EQ(escort->GetComponent<Soldier>()->GetSoldierType(), 18);
  EXPECT_TRUE(escort->GetComponent<Soldier>()->IsCivil());
  EXPECT_EQ(team->cash, cash);
  // The escort is also selected on arrival, like a bought soldier, though no money was taken.
  EXPECT_EQ(team->activeMember.Get(), escort);
  EXPECT_EQ(team->SoldiersCount(), 1);
}
}  // namespace
