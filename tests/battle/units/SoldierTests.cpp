/*
 * Checks the rules of a single soldier: damage taken, healing, level multipliers, prices,
 * throwable stocks, range and what the menu and billboard show. The battle already runs when a
 * test begins, so tests own upgrades or edit a type's record, place the soldier and then set HP,
 * level or state directly before calling the method in question. Little game time passes; results
 * are read straight from return values and fields. Owned upgrades add up within a test, so later
 * steps build on earlier ones unless the keys are deleted.
 */
#include "battle/units/Soldier.h"

#include <gtest/gtest.h>

#include "battle/control/Spot.h"
#include "battle/units/Commander.h"
#include "battle/units/Gun.h"
#include "battle/units/SoldierInfo.h"
#include "battle/units/SoldierMenu.h"
#include "engine/render/TextMesh.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;
using gwtest::Own;

namespace {

class SoldierTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    StartBattle();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use team
    // without checking it.
    ASSERT_NE(team, nullptr);
  }
  // A record of the basic type with a plain price, for the price tables.
  Soldier* Plain(int price, int type = 1) {
    // Written to the record before the soldier is placed, so that the soldier starts out with this
    // price.
    team->setupSoldier[static_cast<size_t>(type)].price = price;
    return PlaceSoldier(type, 1);
  }
};

TEST_F(SoldierTest, HitScalesByHealthProtectionAndShield) {
  // Full HP 225 (HP 150, upgrade 205 x 1.5): 180 is exactly 80 %, 67.5 exactly 30 %.
  Own({205});
  team->setupSoldier[1].HP = 150;
  Soldier* s = PlaceSoldier(1, 1);
  ASSERT_FLOAT_EQ(s->FullHP(), 225);
  struct Case {
    float hp;
    float w;
    bool protect;
    bool shield;
    float loss;
  };
  // Above 80 % of full health a hit counts double, below 30 % half, and both limits belong to the
  // plain band between. Protection and the shield each halve the result: 10 x 2 / 2 / 2 = 5. A
  // negative w marks a throw and costs its absolute value.
  for (Case c : {Case{225, 10, false, false, 20},
                 {181, 10, false, false, 20},
                 {180, 10, false, false, 10},
                 {100, 10, false, false, 10},
                 {67.5f, 10, false, false, 10},
                 {67, 10, false, false, 5},
                 {225, 10, true, false, 10},
                 {225, 10, true, true, 5},
                 {225, -10, false, false, 20},
                 {100, 10, false, true, 5}}) {
    // Health and both flags are set anew for each row, so no row depends on the damage of the one
    // before.
    s->HP = c.hp;
    s->protect = c.protect;
    team->shieldIsActive = c.shield;
    s->Hit(Vector4(0, 0, 0, c.w));
    EXPECT_FLOAT_EQ(c.hp - s->HP, c.loss) << "HP " << c.hp << " w " << c.w;
  }
}

TEST_F(SoldierTest, NoDamageWhileRunningOrDead) {
  Soldier* s = PlaceSoldier(0, 1);
  float full = s->FullHP();
  s->state = Soldier::STATE_RUN;
  s->Hit(Vector4(0, 0, 0, 50));
  EXPECT_FLOAT_EQ(s->HP, full);
  s->state = Soldier::STATE_IDLE;
  // Far more than the soldier has: HP must stop at 0 and not go negative, and the hit after death
  // must leave it there.
  s->Hit(Vector4(0, 0, 0, 1000));
  EXPECT_FALSE(s->IsAlive());
  EXPECT_EQ(s->state, Soldier::STATE_DEAD);
  EXPECT_FLOAT_EQ(s->HP, 0);
  s->Hit(Vector4(0, 0, 0, 10));
  EXPECT_FLOAT_EQ(s->HP, 0);
}

TEST_F(SoldierTest, ImmuneSoldiersIgnoreThrowsAndAboutHalfOfTheRest) {
  Soldier* s = PlaceSoldier(13, 1);  // immune to throwers
  ASSERT_TRUE(s->setupSoldier.immuneToThrowers);
  // A tenth of full health, so a hit of 1 is halved to 0.5. A float near 100000 has steps of about
  // 0.008 and still shows that loss.
  s->HP = 100000;
  s->maxHP = 1000000;  // never above 80 %: no doubling
  s->Hit(Vector4(0, 0, 0, -50));
  EXPECT_FLOAT_EQ(s->HP, 100000);
  int taken = 0;
  for (int i = 0; i < 400; ++i) {
    float before = s->HP;
    s->Hit(Vector4(0, 0, 0, 1));
    if (s->HP < before) ++taken;
  }
  // With even odds 400 hits give 200 on average with a deviation of 10, so these limits lie five
  // deviations out and chance hardly ever breaks them.
  EXPECT_GT(taken, 150);
  EXPECT_LT(taken, 250);
}

TEST_F(SoldierTest, TheMedicHealsABadlyHurtSoldierWhenTheCashCoversIt) {
  PlaceSoldier(27, 0);  // the medic commander
  Soldier* s = PlaceSoldier(1, 1);
  float full = s->FullHP();
  int price = s->GetHealPrice();
  // Half the soldier's price, halved again by the medic.
  EXPECT_EQ(price, static_cast<int>(0.5f * static_cast<float>(s->price) * 0.5f));
  team->cash = price;
  team->debet = 1000;  // the credit line does not count
  s->HP = 0.29f * full;
  s->Hit(Vector4(0, 0, 0, 0.06f * full));  // halved: leaves 26 %, not yet below 25 %
  EXPECT_LT(s->HP, full);
  // Halved to 5 %, this takes the soldier from 26 % to 21 %, below the medic's limit, and the heal
  // uses up the cash exactly.
  s->Hit(Vector4(0, 0, 0, 0.1f * full));
  EXPECT_FLOAT_EQ(s->HP, full);
  EXPECT_EQ(team->cash, 0);
  // One short of the price: the soldier stays hurt, although the credit line would cover it.
  team->cash = price - 1;
  s->HP = 0.2f * full;
  s->Hit(Vector4(0, 0, 0, 2));
  EXPECT_LT(s->HP, 0.25f * full);
}

TEST_F(SoldierTest, LevelMultipliers) {
  const float hp[] = {1, 1.5f, 2, 3, 4, 5, 6};
  for (int l = 0; l <= 6; ++l) EXPECT_FLOAT_EQ(Soldier::GetHPMul(l), hp[l]) << l;
  // Levels outside 0 to 6 fall back to 5, on both sides.
  EXPECT_FLOAT_EQ(Soldier::GetHPMul(7), 5);
  EXPECT_FLOAT_EQ(Soldier::GetHPMul(-1), 5);
  EXPECT_FLOAT_EQ(Soldier::GetDamageMul(0), 1);
  EXPECT_FLOAT_EQ(Soldier::GetDamageMul(1), 1.5f);
  EXPECT_FLOAT_EQ(Soldier::GetDamageMul(4), 4);
  EXPECT_FLOAT_EQ(Soldier::GetRatioMul(3), 0.7f);
  // The effective level adds the spot's level and a rank commander.
  Soldier* s = PlaceSoldier(1, 1);
  SpotAt(1)->GetComponent<Spot>()->SetUpgrade(2);
  // Assigned again because the spot was raised after the soldier had been placed on it.
  s->SetSpot(SpotAt(1));
  EXPECT_EQ(s->GetLevel(), 2);
  PlaceSoldier(24, 2);
  // 0 bought + 2 from the spot + 1 from the commander.
  EXPECT_EQ(s->GetLevel(), 3);
  EXPECT_FLOAT_EQ(s->GetDamageMul(), 3);
  EXPECT_FLOAT_EQ(s->GetHPMul(), 1);  // hit points follow the bought level only
}

TEST_F(SoldierTest, PricesByLevelAndUpgrade) {
  Own({35});  // maximum level 4
  Soldier* s = Plain(200);
  struct Case {
    int level;
    int upgrade;
    int full;
    int sell;
  };
  // The next level costs the price times (level + 1). The sale returns half of all that was spent:
  // at level 3 that is (200 + 200 + 400 + 600) / 2 = 700.
  for (Case c :
       {Case{0, 200, 200, 100}, {1, 400, 400, 200}, {2, 600, 600, 400}, {3, 800, 800, 700}}) {
    s->level = c.level;
    EXPECT_EQ(s->GetUpgradePrice(), c.upgrade) << c.level;
    EXPECT_EQ(s->GetUpgradeFullPrice(), c.full) << c.level;
    EXPECT_EQ(s->GetSellPrice(), c.sell) << c.level;
  }
  s->level = 4;
  EXPECT_EQ(s->GetUpgradePrice(), -1);
  EXPECT_EQ(s->GetUpgradeFullPrice(), -1);
  EXPECT_EQ(s->GetUpgradePriceMul(), 100);
  EXPECT_EQ(s->GetSellPrice(), 1100);
  // With 10 % off: the window's full price is the base of the charged one.
  Own({41});
  s->level = 1;
  EXPECT_EQ(s->GetUpgradePriceMul(), 90);
  EXPECT_EQ(s->GetUpgradeFullPrice(), 400);
  EXPECT_EQ(s->GetUpgradePrice(), 360);
  // The sale counts the upgrade at its discounted cost: (200 + 180) / 2 = 190.
  EXPECT_EQ(s->GetSellPrice(), static_cast<int>((200 + 200 * 0.9f) / 2));
  // 41 is still owned, but the discounts do not stack: 400 x 0.5 = 200, not 180.
  Own({169});  // half price, which the sale ignores
  EXPECT_EQ(s->GetUpgradePrice(), 200);
  EXPECT_EQ(s->GetSellPrice(), 190);
  // The last wave buys everything back at 20.
  MissionManager::maxWaveReader = [] { return 1; };
  EXPECT_EQ(s->GetSellPrice(), 20);
  // The hook is static, so it is cleared for the tests that follow.
  MissionManager::maxWaveReader = nullptr;
}

TEST_F(SoldierTest, HealPriceGrowsWithLevelUpToItsCap) {
  Soldier* s = Plain(1000);
  // The results fit price x a x (1 + 0.2 x level), with a = 0.5 at first: 1000 x 0.5 x 1.4 = 700
  // at level 2. With a = 0.2, level 4 gives 1000 x 0.2 x 1.8 = 360.
  EXPECT_EQ(s->GetHealPrice(), 500);
  s->level = 2;
  EXPECT_EQ(s->GetHealPrice(), 700);
  s->level = 4;
  EXPECT_EQ(s->GetHealPrice(), 900);
  Own({47});  // a = 0.2
  EXPECT_EQ(s->GetHealPrice(), 360);
  s->price = 10000;
  // Uncapped it would be 3600.
  EXPECT_EQ(s->GetHealPrice(), 1000);
  PlaceSoldier(27, 2);  // the medic halves it
  // The medic's half comes after the cap; halving 3600 first would still end at 1000.
  EXPECT_EQ(s->GetHealPrice(), 500);
  s->level = 0;
  s->Heal();
  EXPECT_FALSE(s->NeedHeal());
  s->HP = 0.79f * s->FullHP();
  EXPECT_TRUE(s->NeedHeal());
}

TEST_F(SoldierTest, StocksByUpgradeAndTheirRefills) {
  // Upgrades enlarge only what a type already carries: 15 and 16 add a grenade each to type 0, 120
  // and 25 a dynamite each to type 9, and type 5 stays empty.
  struct Case {
    std::vector<int> owned;
    int type;
    std::array<int, 5> stock;
  };
  // Type 0 carries 1 grenade; type 9 2 grenades and 1 dynamite; type 5 nothing.
  for (const Case& c : {Case{{}, 0, {1, 0, 0, 0, 0}}, Case{{15}, 0, {2, 0, 0, 0, 0}},
                        Case{{15, 16}, 0, {3, 0, 0, 0, 0}}, Case{{16, 120, 25}, 5, {0, 0, 0, 0, 0}},
                        Case{{120}, 9, {2, 0, 2, 0, 0}}, Case{{120, 25}, 9, {2, 0, 3, 0, 0}},
                        Case{{}, 23, {3, 0, 2, 3, 0}}}) {
    // Own adds to what is already owned, so the keys of the previous row are deleted first.
    for (int id : {15, 16, 120, 25}) SaveWrapper::DeleteKey("Upgrade" + std::to_string(id));
    Own(c.owned);
    Soldier* s = PlaceSoldier(c.type, 1);
    EXPECT_EQ(s->grenades, c.stock) << "type " << c.type;
    EXPECT_EQ(s->maxGrenades, c.stock);
    // Frees the spot for the soldier of the next row.
    DestroyImmediate(s->gameObject());
  }
  // The supply box: every soldier gets grenades, molotovs and dynamite only by upgrade.
  Soldier* s = PlaceSoldier(5, 1);
  s->FoundBox();
  EXPECT_EQ(s->grenades, (std::array<int, 5>{2, 0, 0, 0, 0}));
  Own({74, 82, 26});
  s->FoundBox();
  // The box adds to what is left: the first gave 2 grenades, the second 5 more.
  EXPECT_EQ(s->grenades, (std::array<int, 5>{7, 3, 3, 0, 0}));
  // The box may lift a stock above its maximum, which itself stays at 0.
  EXPECT_EQ(s->maxGrenades, (std::array<int, 5>{0, 0, 0, 0, 0}));
  Soldier* decoy = PlaceSoldier(17, 2);
  decoy->FoundBox();
  // Type 17 gets nothing from the box.
  EXPECT_EQ(decoy->grenades[0], 0);
}

TEST_F(SoldierTest, DamageAndRangeGrowWhenElevated) {
  Soldier* s = PlaceSoldier(1, 1);
  Gun* g = s->gun.Get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(s->GetMaxDamage(), static_cast<int>(g->damage));
  EXPECT_EQ(s->GetMinDamage(), static_cast<int>(g->accuracy * g->damage));
  EXPECT_FLOAT_EQ(s->GetRange(), g->range);
  s->transform()->SetPosition(Vector3(0, 1, 0));  // above the ground height + 0.55
  EXPECT_EQ(s->GetMaxDamage(), static_cast<int>(g->damage * 1.5f));
  // A range of 12 would become 15.4.
  EXPECT_FLOAT_EQ(s->GetRange(), g->range * 1.2f + 1);
  // A melee weapon keeps its reach.
  Soldier* m = PlaceSoldier(13, 2);
  // The same place as its spot, so that height alone changes.
  m->transform()->SetPosition(Vector3(4, 1, 0));
  EXPECT_FLOAT_EQ(m->GetRange(), m->gun->range);
}

TEST_F(SoldierTest, FreezeTimeByUpgradeAndLevel) {
  Own({233, 237});
  Soldier* s = PlaceSoldier(21, 1);
  // As with the freezing turret, 4 + 3 seconds from 233, and further down one more for each level.
  EXPECT_EQ(s->GetFreezeTime(), 7);
  EXPECT_EQ(s->freezeRange, 3);
  s->level = 2;
  EXPECT_EQ(s->GetFreezeTime(), 9);
}

TEST_F(SoldierTest, SelectionFillsTheMenuAndTheStatsPanel) {
  Soldier* s = PlaceSoldier(6, 1);  // 2 grenades, 1 molotov, an upgrade on offer
  SoldierMenu* menu = team->soldierMenu->GetComponent<SoldierMenu>();
  s->Select(true);
  EXPECT_TRUE(s->selection->activeSelf());
  // The ring is scaled to the soldier's reach.
  EXPECT_FLOAT_EQ(s->selection->transform()->localScale.x, s->GetRange());
  EXPECT_TRUE(menu->IsShown(1));
  EXPECT_EQ(menu->text[1]->text, "2");
  EXPECT_TRUE(menu->IsShown(5));
  EXPECT_FALSE(menu->IsShown(6));
  EXPECT_TRUE(menu->IsShown(3));  // level 0 of 1: the upgrade is on offer
  Gun* g = s->gun.Get();
  EXPECT_EQ(team->soldierText->text, "Assault soldier\nHP\nDamage\nRate of fire\nRange");
  // The leading empty line stands beside the title, which keeps each value level with its label.
  EXPECT_EQ(team->soldierTextData->text, "\n350\n" + std::to_string(s->GetMinDamage()) + " - " +
                                             std::to_string(s->GetMaxDamage()) + "\n" +
                                             std::to_string(static_cast<int>(60 / g->delay)) +
                                             "/min\n" + std::to_string(static_cast<int>(g->range)) +
                                             "m");
  s->Select(false);
  EXPECT_FALSE(s->selection->activeSelf());
}

TEST_F(SoldierTest, TheBillboardShowsRankAndTheBarBelowFullHealth) {
  Soldier* s = PlaceSoldier(1, 1);
  SoldierInfo* info = s->info.Get();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->HPr->activeSelf());
  EXPECT_FALSE(info->rank[0]->activeSelf());
  s->level = 1;
  s->HP = 0.25f * s->FullHP();
  // HP and level were set directly, so the billboard has to be told to refresh.
  s->UpdateInfo();
  EXPECT_TRUE(info->rank[0]->activeSelf());
  EXPECT_TRUE(info->HPr->activeSelf());
  EXPECT_NEAR(info->HPg->transform()->localScale.x, 0.25f, 0.02f);
  // The bar shrinks around its centre and is shifted to keep its left end fixed: at 0.25 the
  // centre is at -0.375 and the left end still at -0.5.
  EXPECT_NEAR(info->HPg->transform()->localPosition.x, 0.25f * 0.5f - 0.5f, 0.01f);
  Frames(1);
  EXPECT_NEAR(info->pivot->transform()->eulerAngles().x, 45, 0.01f);
}

}  // namespace
