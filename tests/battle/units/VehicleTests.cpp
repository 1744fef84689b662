/*
 * Puts the APC and the bulldozer into a battle scene, steps frames, and reads back their public
 * state and the messages recorded by dummy enemies. Upgrades are granted first, because a vehicle
 * is expected to carry its price, damage and speed after one frame. It is then activated, through
 * the team where money matters and directly otherwise, and the tests watch what it hits, where it
 * drives and whether its price label shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/units/APC.h"
#include "battle/units/Bulldozer.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "shell/widgets/SetupText.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

constexpr float degToRad = 3.14159265f / 180;

class VehicleTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // Far from the spots, facing +z.
    MissionManager::mIndex = 1;
  }
  // Rebuilds the scene inside one test. The pointers must be cleared as well, since Place takes a
  // null team as the sign that the battle has yet to be started.
  void Fresh() {
    TearDown();
    SetUp();
    team = nullptr;
    registry = nullptr;
  }
  // Starts the battle if there is no team yet, so grant upgrades before calling it. Gives null
  // when the template can't be loaded or lacks the component.
  template <class T>
  T* Place(const char* templ, Vector3 at) {
    if (!team) StartBattle();
    auto t = Template::LoadAsset(templ);
    GameObject* go = t ? Instantiate(*t, at, Quaternion::identity()) : nullptr;
    Frames(1);  // its first frame
    return go ? go->GetComponent<T>() : nullptr;
  }
  static bool LabelShown(const Ref<SetupText>& l) {
    return l && l->gameObject()->activeInHierarchy();
  }
  static size_t Count(const gwtest::RecordingEnemy* e, const std::string& m) {
    return static_cast<size_t>(std::count(e->got.begin(), e->got.end(), m));
  }
};

TEST_F(VehicleTest, TheAPCIsOfferedWithItsUpgradeAndActivatesOnce) {
  APC* apc = Place<APC>("APC", Vector3(20, 0, -10));
  ASSERT_NE(apc, nullptr);
  EXPECT_FALSE(LabelShown(apc->priceText)) << "not for sale without the APC upgrade";
  EXPECT_FALSE(apc->soldier->activeSelf());

  Fresh();
  gwtest::Own({140, 141});
  apc = Place<APC>("APC", Vector3(20, 0, -10));
  ASSERT_TRUE(LabelShown(apc->priceText));
  EXPECT_EQ(apc->priceText->price, 1800);
  EXPECT_EQ(apc->priceText->tm->text, "$1,800");
  team->cash = 5000;
  team->apc = apc;
  team->ActivateAPC();
  EXPECT_EQ(team->cash, 3200);
  EXPECT_TRUE(apc->isActivated);
  EXPECT_FALSE(LabelShown(apc->priceText));
  EXPECT_TRUE(apc->soldier->activeSelf());
}

// The rows build on 500 damage and speed 70: 143 gives 650, 144 on top gives 850, and 145 leaves
// damage alone but raises speed to 91.
TEST_F(VehicleTest, TheAPCsDamageAndTurningFollowItsUpgrades) {
  struct Case {
    std::vector<int> owned;
    int damage, speed;
  };
  for (const Case& c :
       {Case{{}, 500, 70}, Case{{143}, 650, 70}, Case{{143, 144}, 850, 70}, Case{{145}, 500, 91}}) {
    Fresh();
    gwtest::Own(c.owned);
    APC* apc = Place<APC>("APC", Vector3(20, 0, -10));
    EXPECT_EQ(apc->damage, c.damage);
    EXPECT_EQ(apc->speed, c.speed);
  }
}

TEST_F(VehicleTest, TheAPCLooksInItsConeToFullRangeAndAroundItNearer) {
  struct Case {
    float degrees, distance;
    bool found;
  };
  // cos 45.6 = 0.7; 0.8 x 22 = 17.6.
  const Case cases[] = {{0, 21.8f, true},  {44, 21.5f, true},  {47, 21.5f, false},
                        {47, 17.4f, true}, {120, 17.4f, true}, {120, 17.8f, false}};
  // cos 44 is 0.719, inside the cone's 0.7, and cos 47 is 0.682, outside it. So at 47 degrees 21.5
  // is too far, while 17.4 is still under the all-round 17.6.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees at " + std::to_string(c.distance));
    Fresh();
    APC* apc = Place<APC>("APC", Vector3(20, 0, -10));
    Vector3 from = apc->gun->transform()->position();
    // Sine on x and cosine on z make 0 degrees straight ahead along +z. The distance runs from the
    // gun, not from the APC's own position.
    Vector3 at = from + Vector3(std::sin(c.degrees * degToRad), 0, std::cos(c.degrees * degToRad)) *
                            c.distance;
    GameObject* e = PlaceEnemy(at)->gameObject();
    EXPECT_EQ(apc->FindTarget(), c.found ? e : nullptr);
  }
}

TEST_F(VehicleTest, AnActiveAPCTurnsToItsTargetAndShootsIt) {
  SoundsOn();
  APC* apc = Place<APC>("APC", Vector3(20, 0, -10));
  Frames(30);
  Vector3 from = apc->gun->transform()->position();
  // Subtracting from.y puts the walker on the ground. It is about 12.6 away, under 17.6, so it is
  // found although it stands outside the cone, and its huge health keeps it alive under fire.
  auto* e = PlaceEnemy(from + Vector3(12, -from.y, 4), 1e9f);
  StepSeconds(1);
  EXPECT_EQ(Count(e, "Hit"), 0u) << "inactive";
  apc->ActivateAPC();
  StepSeconds(2);
  ASSERT_GE(Count(e, "Hit"), 2u);
  Vector3 p = apc->transform()->position();
  EXPECT_EQ(e->hits[0], Vector4(p.x, 0, p.z, 500));
  // The turret has come round toward the walker, about 72 degrees to the right.
  float yaw = apc->gun->transform()->eulerAngles().y;
  EXPECT_GT(yaw, 45);
  EXPECT_LT(yaw, 90);
  EXPECT_FALSE(Played("APC(Clone)").empty() && Played("APC").empty());
}

TEST_F(VehicleTest, TheBulldozerLeavesTheSceneWithoutItsUpgrade) {
  StartBattle();
  // The Ref turns false once its object is destroyed, so it can still be asked after the frame in
  // which the bulldozer removes itself. A raw pointer could not.
  Ref<GameObject> go =
      Instantiate(*Template::LoadAsset("Bulldozer"), Vector3(-20, 0, -10), Quaternion::identity());
  ASSERT_TRUE(go);
  Frames(1);
  EXPECT_FALSE(go);
}

TEST_F(VehicleTest, TheBulldozerShuttlesUntilTappedThenParksAndCarves) {
  gwtest::Own({111, 112});
  Bulldozer* b = Place<Bulldozer>("Bulldozer", Vector3(-20, 0, -10));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(LabelShown(b->priceText));
  EXPECT_EQ(b->priceText->price, 1500);
  EXPECT_FLOAT_EQ(b->speed, 3.45f * 1.2f);
  EXPECT_FALSE(b->endPoint->activeSelf());
  Vector3 start = b->startPos, end = b->endPos;
  EXPECT_NEAR((end - start).magnitude(), 12, 1e-3f);

  team->cash = 3000;
  team->bulldozer = b;
  team->ActivateBulldozer();
  EXPECT_EQ(team->cash, 1500);
  EXPECT_EQ(b->state, 1);
  EXPECT_FALSE(LabelShown(b->priceText));

  // Both ways without stopping or jittering at either end: it keeps moving the whole time
  // and covers the way out and back twice in a little over 4 legs' time.
  auto along = [&] {
    // Projects the position on the route: 0 at the start, 12 at the end.
    return Vector3::Dot(b->transform()->position() - start, (end - start).normalized());
  };
  // At 4.14 a second a leg of 12 takes about 2.9 s, so the loop below runs 730 frames at 60 a
  // second.
  float leg = 12 / b->speed;
  float farthest = 0, nearest = 12;
  int turns = 0, lastState = b->state;
  for (int i = 0; i < static_cast<int>(4.2f * leg * 60); ++i) {
    Frames(1);
    farthest = std::max(farthest, along());
    if (b->state != lastState) {
      ++turns;
      lastState = b->state;
    }
    // Skips the first leg, since the start itself would make nearest 0 before the bulldozer had
    // come back at all.
    if (i > leg * 60) nearest = std::min(nearest, along());
  }
  EXPECT_GT(farthest, 11);
  EXPECT_LT(nearest, 1);
  EXPECT_EQ(turns, 4) << "one turn at each end, no back and forth";
  for (const auto& o : b->navO) EXPECT_FALSE(o->carving);

  // A tap parks it where it is and its footprint is cut out of the mesh.
  int driving = b->state;
  b->Go();
  // The states form a ring of four and Go moves one step along it; the remainder takes 3 back to
  // 0.
  EXPECT_EQ(b->state, (driving + 1) % 4);
  Vector3 parked = b->transform()->position();
  StepSeconds(1);
  EXPECT_EQ(b->transform()->position(), parked);
  for (const auto& o : b->navO) EXPECT_TRUE(o->carving);
  // The next tap drives it on, the other way round the cycle.
  b->Go();
  EXPECT_TRUE(b->IsMoving());
  EXPECT_NE(b->state, driving);
  for (const auto& o : b->navO) EXPECT_FALSE(o->carving);
  StepSeconds(0.5f);
  EXPECT_NE(b->transform()->position(), parked);
}

TEST_F(VehicleTest, TheBulldozerCrushesWhatIsInFrontOfItsBlade) {
  gwtest::Own({111});
  Bulldozer* b = Place<Bulldozer>("Bulldozer", Vector3(-20, 0, -10));
  Vector3 blade = b->frontDestroyer->transform()->position();
  auto* ahead = PlaceEnemy(blade + Vector3(0, 0, 2.5f), 1e9f);
  auto* behind = PlaceEnemy(b->rearDestroyer->transform()->position() + Vector3(0, 0, -1), 1e9f);
  StepSeconds(1);
  EXPECT_EQ(Count(ahead, "HitByBulldozer"), 0u) << "parked";
  b->ActivateBulldozer();
  // At one blow every 0.1 s, 0.55 s gives 5 with half an interval to spare, so the count doesn't
  // hang on a single frame.
  StepSeconds(0.55f);
  EXPECT_GE(Count(ahead, "HitByBulldozer"), 5u) << "every 0.1 s while it drives";
  EXPECT_EQ(ahead->hits.back().w, 100000);
  EXPECT_EQ(Count(behind, "HitByBulldozer"), 0u);
}

TEST_F(VehicleTest, AWalkerCrushedByTheBulldozerPaysNoBounty) {
  gwtest::Own({111});
  Bulldozer* b = Place<Bulldozer>("Bulldozer", Vector3(-20, 0, -10));
  Vector3 blade = b->frontDestroyer->transform()->position();
  Instantiate(*Template::LoadAsset("Zombie"), blade + Vector3(0, 0, 2), Quaternion::identity());
  StepSeconds(1.6f);  // past a new walker's first moments, in which nothing hurts it
  ASSERT_EQ(registry->AliveZombieNum(), 1);
  int cash = team->cash;
  b->ActivateBulldozer();
  StepSeconds(0.5f);
  EXPECT_EQ(registry->AliveZombieNum(), 0) << "crushed";
  EXPECT_EQ(team->cash, cash);
}

TEST_F(VehicleTest, ABulldozerRestoredBeforeItsFirstFrameKeepsItsLabelHidden) {
  gwtest::Own({111});
  StartBattle();
  auto t = Template::LoadAsset("Bulldozer");
  // Instantiated directly because Place would run a frame first, and the point here is activation
  // before that frame. The vehicle's start-up must not bring the price label back.
  GameObject* go = Instantiate(*t, Vector3(-20, 0, -10), Quaternion::identity());
  Bulldozer* b = go->GetComponent<Bulldozer>();
  b->ActivateBulldozer();  // as the mission snapshot does at start-up
  Frames(2);
  EXPECT_FALSE(LabelShown(b->priceText));
  EXPECT_TRUE(b->IsMoving());
}

}  // namespace
