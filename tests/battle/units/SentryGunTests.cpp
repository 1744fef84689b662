/*
 * Puts turrets into a simulated battle and checks how they aim, choose targets, deal damage,
 * freeze, sell and print their stats. A test sets the owned upgrades and sometimes the spot's
 * level, places a turret through Turret, stands recording enemies around it and lets game time
 * run; the messages those enemies logged then show what was fired. Turret starts the battle on
 * first use, so upgrades meant to count from the start must be owned before that call. Tests that
 * loop over rows of upgrades rebuild the world with Fresh for each row.
 */
#include "battle/units/SentryGun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/control/Spot.h"
#include "battle/control/WaveManager.h"
#include "battle/units/Gun.h"
#include "battle/units/SoldierMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/render/TextMesh.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

// Unit types of the turret records.
constexpr int plainType = 7, flameType = 8, teslaType = 11, freezeType = 15, laserType = 22;

class SentryGunTest : public gwtest::BattleSceneTest {
 protected:
  // A turret of the type on the middle spot (at the origin), its barrel facing +z.
  SentryGun* Turret(int type, size_t spot = 1) {
    // Later calls in the same test reuse the running battle, so several turrets can stand in one
    // scene.
    if (!team) StartBattle();
    GameObject* go = PlaceUnit(type, spot);
    return go ? go->GetComponent<SentryGun>() : nullptr;
  }
  // A new battle world, for a table of cases.
  void Fresh() {
    // The fixture's hooks are run by hand in the middle of a test. The null team is what makes the
    // next Turret call start a battle in the new world instead of relying on the old one.
    TearDown();
    SetUp();
    team = nullptr;
    registry = nullptr;
  }
  // Degrees from +z towards +x, which is why the expected yaws are atan2(x, z) and not atan2(z,
  // x).
  static float Yaw(const SentryGun* g) { return g->barrel->transform()->eulerAngles().y; }
  // Compares whole names, so "HitFreeze" is not counted as "Hit".
  static size_t Count(const gwtest::RecordingEnemy* e, const std::string& m) {
    return static_cast<size_t>(std::count(e->got.begin(), e->got.end(), m));
  }
};

TEST_F(SentryGunTest, ASecondTapNearTheFirstTurnsTheBarrelThere) {
  SentryGun* g = Turret(plainType);
  ASSERT_NE(g, nullptr);
  // The first tap only remembers the point; a tap more than 1.41 from it starts over.
  EXPECT_FALSE(g->SetTarget(Vector3(8, 0, 0)));
  EXPECT_FALSE(g->move);
  EXPECT_FALSE(g->SetTarget(Vector3(8, 0, 1.5f)));
  // It lies 2.2 from the first tap but 0.7 from the second, so success here shows that the second
  // tap replaced the remembered point.
  EXPECT_TRUE(g->SetTarget(Vector3(8, 0, 2.2f)));  // within 1.41 of the second
  EXPECT_TRUE(g->move);
  // The point lies at about 75 degrees, a turn of 0.83 s: half a second is too short for it, and
  // the two seconds after that are ample.
  StepSeconds(0.5f);
  EXPECT_TRUE(g->move) << "90 degrees a second: still turning after half a second";
  StepSeconds(2);
  EXPECT_FALSE(g->move);
  float want = std::atan2(8.0f, 2.2f) * 180 / 3.14159265f;
  EXPECT_NEAR(Yaw(g), want, 1.0f);
  EXPECT_NEAR(g->GetAngle(), want, 1.0f);

  // A point behind the barrel turns it the whole way round.
  g->SetTarget(Vector3(0, 0, -8));
  EXPECT_TRUE(g->SetTarget(Vector3(0, 0, -8)));
  // From about 75 to 180 degrees takes some 1.2 s.
  StepSeconds(3);
  EXPECT_FALSE(g->move);
  EXPECT_NEAR(std::fabs(Yaw(g) - 180), 0, 1.0f);
}

TEST_F(SentryGunTest, TheTeslaAndTheLaserTakeNoAimAndOfferNoAutoAim) {
  // With auto-aim on sale, the -1 prices below come from the turret's type and not from a lacking
  // upgrade.
  gwtest::Own({38});
  for (int type : {teslaType, laserType}) {
    SentryGun* g = Turret(type, type == teslaType ? 0 : 2);
    ASSERT_NE(g, nullptr);
    g->SetTarget(Vector3(3, 0, 3));
    // Two taps on one point would aim a plain gun; here the second is refused as well.
    EXPECT_FALSE(g->SetTarget(Vector3(3, 0, 3)));
    g->SetAngle(45);
    EXPECT_EQ(g->GetAngle(), 0);
    EXPECT_EQ(g->GetUpgradePrice(), -1);
    EXPECT_FALSE(g->ShowRotateText());
  }
  SentryGun* plain = Turret(plainType, 1);
  EXPECT_EQ(plain->GetUpgradePrice(), 1000);
  EXPECT_TRUE(plain->ShowRotateText());
  // Auto-aim is bought once per turret: afterwards there is no price left, and no hint to turn the
  // barrel by hand.
  plain->Upgrade();
  EXPECT_EQ(plain->GetUpgradePrice(), -1);
  EXPECT_FALSE(plain->ShowRotateText());
}

TEST_F(SentryGunTest, AutoAimIsOnSaleOnlyWithItsUpgrade) {
  SentryGun* g = Turret(plainType);
  EXPECT_EQ(g->GetUpgradePrice(), -1);
  // Bought with the turret already standing: the price follows the owned upgrades at the moment of
  // the call.
  gwtest::Own({38});
  EXPECT_EQ(g->GetUpgradePrice(), g->autoAimPrice);
}

TEST_F(SentryGunTest, DamageFollowsTheSpotLevelAndTheTurretUpgrades) {
  struct Case {
    int type;
    std::vector<int> owned;
    int spotLevel;
    float factor;  // of the gun's own damage
  };
  // The factors fit a ladder of 1, 1.5, 2, 3, 4 for levels 0 to 4. Upgrade 39 counts as two levels
  // for the plain gun and the laser (level 1 + 2 gives 3) and nothing for the flamethrower and the
  // tesla. 86 counts as one for the plain gun, but with 39 the sum is two, not three.
  const Case cases[] = {
      {plainType, {}, 0, 1},       {plainType, {}, 1, 1.5f}, {plainType, {}, 2, 2},
      {plainType, {}, 3, 3},       {plainType, {39}, 1, 3},  {plainType, {86}, 0, 1.5f},
      {plainType, {39, 86}, 0, 2}, {laserType, {39}, 2, 4},  {flameType, {39}, 1, 1.5f},
      {teslaType, {39}, 0, 1},     {freezeType, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.spotLevel));
    // Upgrades of the previous row must not survive: with 39 left over, the row of 86 alone would
    // give 2 instead of 1.5.
    Fresh();
    gwtest::Own(c.owned);
    StartBattle();
    // Set before the turret is placed, so that it already stands on a raised spot when addUpgrade
    // is read.
    SpotAt(1)->GetComponent<Spot>()->SetUpgrade(c.spotLevel);
    SentryGun* g = Turret(c.type);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->addUpgrade, c.spotLevel);
    EXPECT_FLOAT_EQ(g->GetDamage(), c.factor * g->gun->damage);
  }
}

TEST_F(SentryGunTest, APlainGunShootsWhatStandsInFrontOfItsBarrelOnly) {
  SoundsOn();
  SentryGun* g = Turret(plainType);
  // A billion hit points keep the targets alive, so the counts depend on the gun alone.
  auto* ahead = PlaceEnemy(Vector3(0.3f, 0, 8), 1e9f);
  auto* aside = PlaceEnemy(Vector3(6, 0, 2), 1e9f);
  auto* crawler = PlaceEnemy(Vector3(-0.3f, 0, 5), 1e9f, "c");
  StepSeconds(1.0f);
  // 0.25 s between shots: four or five shots in a second.
  EXPECT_GE(Count(ahead, "Hit"), 4u);
  EXPECT_LE(Count(ahead, "Hit"), 5u);
  EXPECT_EQ(Count(aside, "Hit"), 0u);
  EXPECT_EQ(Count(crawler, "Hit"), 0u) << "a gun shoots over crawlers";
  ASSERT_FALSE(ahead->hits.empty());
  // A hit carries the shooter's ground position in x, y, z and the damage in w; this turret stands
  // at the origin.
  EXPECT_EQ(ahead->hits[0], Vector4(0, 0, 0, g->GetDamage()));
  EXPECT_FALSE(Played(g->barrel->name).empty()) << "every shot sounds";
}

TEST_F(SentryGunTest, AutoAimTurnsTheBarrelToAWalkerOffToTheSide) {
  gwtest::Own({38});
  SentryGun* g = Turret(plainType);
  auto* aside = PlaceEnemy(Vector3(7, 0, 0.5f), 1e9f);
  // The control run: 38 only puts auto-aim on sale, and this turret has not bought it yet. The
  // walker stands 86 degrees off the barrel.
  StepSeconds(2);
  EXPECT_EQ(Count(aside, "Hit"), 0u) << "without auto-aim the barrel stays";
  g->Upgrade();
  StepSeconds(2);
  EXPECT_GT(Count(aside, "Hit"), 0u);
  EXPECT_NEAR(Yaw(g), std::atan2(7.0f, 0.5f) * 180 / 3.14159265f, 3.0f);
}

TEST_F(SentryGunTest, EachKindHasItsOwnShot) {
  // The flamethrower sets on fire everything in its strip, crawlers included.
  Turret(flameType, 1);
  auto* a = PlaceEnemy(Vector3(0, 0, 3), 1e9f, "c");
  auto* b = PlaceEnemy(Vector3(0.2f, 0, 6), 1e9f);
  // Two frames give time for one attack but not for a second, hence the exact counts of 1.
  Frames(2);
  EXPECT_EQ(Count(a, "SetFire"), 1u);
  EXPECT_EQ(Count(b, "SetFire"), 1u);

  // The laser picks the boss anywhere in its reach and hits it.
  SentryGun* laser = Turret(laserType, 3);  // at (0, 0, -4)
  // Behind the laser's +z side and, at 10.2, farther from it than both enemies above (7 and 10),
  // so neither facing nor nearness explains the choice.
  auto* boss = PlaceEnemy(Vector3(-10, 0, -6), 1e9f, "b");
  Frames(2);
  EXPECT_EQ(Count(boss, "Hit"), 1u);
  Vector3 p = laser->transform()->position();
  EXPECT_EQ(boss->hits.back(), Vector4(p.x, 0, p.z, laser->GetDamage()));
}

TEST_F(SentryGunTest, APiercingGunHitsEveryWalkerInItsLine) {
  // Owned before the turret is placed, which must come out with piercing set.
  gwtest::Own({85});
  SentryGun* g = Turret(plainType);
  EXPECT_TRUE(g->piercing);
  auto* near = PlaceEnemy(Vector3(0, 0, 4), 1e9f);
  auto* far = PlaceEnemy(Vector3(0.4f, 0, 9), 1e9f);
  Frames(2);
  EXPECT_EQ(Count(near, "Hit"), 1u);
  EXPECT_EQ(Count(far, "Hit"), 1u);
}

TEST_F(SentryGunTest, FreezeTimeAndReachFollowTheUpgradesAndTheSpot) {
  struct Case {
    std::vector<int> owned;
    int spotLevel, seconds, range;
  };
  // The base is 4 seconds, plus one for each spot level. 233 adds 3, and 234 on top of it another
  // 3: 4 + 6 + 2 = 12. The reach is 2 with 236 and 3 with 237; the two do not add up to 5.
  const Case cases[] = {
      {{}, 0, 4, 0},    {{233}, 0, 7, 0},      {{234, 233}, 2, 12, 0},
      {{236}, 1, 5, 2}, {{237, 236}, 0, 4, 3},
  };
  for (const Case& c : cases) {
    Fresh();
    gwtest::Own(c.owned);
    StartBattle();
    SpotAt(1)->GetComponent<Spot>()->SetUpgrade(c.spotLevel);
    SentryGun* g = Turret(freezeType);
    EXPECT_EQ(g->GetFreezeTime(), c.seconds);
    EXPECT_EQ(g->freezeRange, c.range);
  }
}

TEST_F(SentryGunTest, TheFreezerFreezesItsTargetOrAnAreaAroundIt) {
  Turret(freezeType);
  auto* target = PlaceEnemy(Vector3(0, 0, 6), 1e9f);
  // About 1.58 from the target: outside a single shot, inside a reach of 2.
  auto* neighbour = PlaceEnemy(Vector3(1.5f, 0, 6.5f), 1e9f);
  Frames(2);
  EXPECT_EQ(Count(target, "HitFreeze"), 1u);
  EXPECT_EQ(Count(neighbour, "HitFreeze"), 0u);

  Fresh();
  gwtest::Own({236});
  Turret(freezeType);
  // The enemies of the first half went with the old world, so both pointers are set anew.
  target = PlaceEnemy(Vector3(0, 0, 6), 1e9f);
  neighbour = PlaceEnemy(Vector3(1.5f, 0, 6.5f), 1e9f);
  Frames(2);
  EXPECT_EQ(Count(target, "HitFreeze"), 1u);
  EXPECT_EQ(Count(neighbour, "HitFreeze"), 1u) << "within 2 of the target";
}

TEST_F(SentryGunTest, StatsStandOnTheLinesOfTheirLabels) {
  SentryGun* g = Turret(plainType);
  g->PrintStats();
  auto labels = Str::Split(g->soldierText->text, '\n');
  auto values = Str::Split(g->soldierTextData->text, '\n');
  ASSERT_EQ(labels.size(), 5u);
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[2], std::to_string(static_cast<int>(g->GetDamage())));
  // At 0.25 s between shots this reads 240/min.
  EXPECT_EQ(values[3], std::to_string(static_cast<int>(60 / g->gun->delay)) + "/min");
  EXPECT_EQ(values[4], std::to_string(static_cast<int>(g->gun->range)) + "m");

  gwtest::Own({236});
  SentryGun* f = Turret(freezeType, 2);
  // PrintStats is not called for this turret: the panel must already be filled once it is placed.
  values = Str::Split(f->soldierTextData->text, '\n');
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[2], "2m 4s");
}

TEST_F(SentryGunTest, ATurretSellsForHalfItsPriceAndForTwentyInTheLastWave) {
  SentryGun* g = Turret(plainType);
  EXPECT_EQ(g->price, 800);
  WaveManager::maxWave = 7;
  MissionManager::wave = 5;  // the sixth wave runs
  EXPECT_EQ(g->GetSellPrice(), 400);
  // Waves count from 0, so 6 is the seventh of 7.
  MissionManager::wave = 6;
  EXPECT_EQ(g->GetSellPrice(), 20);
}

TEST_F(SentryGunTest, SelectingATurretHidesTheThrowableCounters) {
  StartBattle();
  Soldier* s = PlaceSoldier(23, 0);  // a grenadier with every throwable
  ASSERT_NE(s, nullptr);
  // The grenadier comes first so that the counters are on show; otherwise finding them hidden
  // would prove nothing.
  team->ActivateMember(s->gameObject());
  SoldierMenu* menu = team->soldierMenu->GetComponent<SoldierMenu>();
  ASSERT_TRUE(menu->IsShown(2) && menu->IsShown(6)) << "the grenadier shows its acid and dynamite";
  SentryGun* g = Turret(plainType, 1);
  team->ActivateMember(g->gameObject());
  // Slot 3 is left out because it offers the upgrade and counts no throwable.
  for (int slot : {1, 2, 4, 5, 6}) EXPECT_FALSE(menu->IsShown(slot)) << "slot " << slot;
}

}  // namespace
