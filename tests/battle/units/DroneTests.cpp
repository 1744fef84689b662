/*
 * Launches drones through the team and checks where they fly, what their upgrades give them and
 * how they fire at a placed enemy. The battle is already running when a test body begins. Drones
 * and rockets are found by scanning the world's objects, leaving out those already being
 * destroyed. Simulated time matters: a drone joins the fight after its first second, and its first
 * rocket waits ten.
 */
#include "battle/units/Drone.h"

#include <gtest/gtest.h>

#include "battle/units/Missile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class DroneTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    StartBattle();
  }
  // Rebuilds the whole battle inside a test, so that upgrades and drones of one case do not leak
  // into the next. Drone pointers from before the call must not be used after it.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // Buys a drone free of charge, as the mission snapshot does.
  Drone* Launch() {
    team->SpawnDrone(true);
    // Taking the last one relies on the world listing objects in the order they were made. Null
    // means that no drone was spawned.
    std::vector<Drone*> all = Drones();
    return all.empty() ? nullptr : all.back();
  }
  static std::vector<Drone*> Drones() {
    std::vector<Drone*> out;
    for (GameObject* go : World::Objects())
      if (Drone* d = go->GetComponent<Drone>(); d && !go->IsDestroying()) out.push_back(d);
    return out;
  }
  static std::vector<GameObject*> Rockets() {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Objects())
      if (go->GetComponent<Missile>() && !go->IsDestroying()) out.push_back(go);
    return out;
  }
  static size_t Count(const gwtest::RecordingEnemy* e, const std::string& m) {
    return static_cast<size_t>(std::count(e->got.begin(), e->got.end(), m));
  }
};

TEST_F(DroneTest, EachDroneFliesHigherWithItsOwnHome) {
  // The spots lie from x -4 to 4 and z -4 to 0: a narrow row, so z gets 5 to each side.
  const float heights[] = {4, 5.5f, 7}, offsets[] = {-7, 3.5f, 14};
  // Each drone flies 1.5 higher, with a home 10.5 further along z. The spots' middle is (0, 0, -2)
  // and z is widened from -4..0 to -9..5. The third home, at -2 + 14 = 12, lies outside these
  // bounds, yet the drone must stay within them.
  for (int i = 0; i < 3; ++i) {
    Drone* d = Launch();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->heigth, heights[i]);
    EXPECT_FLOAT_EQ(d->transform()->position().y, heights[i]);
    EXPECT_EQ(d->center, Vector3(0, 0, -2));
    EXPECT_FLOAT_EQ(d->home.z - d->center.z, offsets[i]);
    EXPECT_EQ(d->min, Vector3(-4, 0, -9));
    EXPECT_EQ(d->max, Vector3(4, 0, 5));
  }
  EXPECT_EQ(team->droneNum, 3);
  StepSeconds(3);
  for (Drone* d : Drones()) {
    Vector3 p = d->transform()->position();
    EXPECT_FLOAT_EQ(p.y, d->heigth) << "it keeps its height";
    EXPECT_TRUE(p.x >= -4 && p.x <= 4 && p.z >= -9 && p.z <= 5) << "and its bounds";
  }
}

TEST_F(DroneTest, ItsGunsAndRocketsFollowTheUpgrades) {
  struct Case {
    std::vector<int> owned;
    float damage, rocketDamage;
    bool rockets;
  };
  // The ids are given out of order on purpose of the check: 214 before 213 still adds up to 2000.
  // 211 raises the rocket damage even without 210, which alone brings the rockets.
  for (const Case& c : {Case{{}, 1000, 1000, false}, Case{{213}, 1500, 1000, false},
                        Case{{214, 213, 210}, 2000, 1000, true}, Case{{211}, 1000, 2000, false},
                        Case{{210, 212, 211}, 1000, 3000, true}}) {
    Fresh();
    gwtest::Own(c.owned);
    Drone* d = Launch();
    EXPECT_FALSE(d->init);
    StepSeconds(1.1f);
    ASSERT_TRUE(d->init) << "it joins the fight after its first second";
    EXPECT_EQ(d->damage, c.damage);
    EXPECT_EQ(d->rocketDamage, c.rocketDamage);
    EXPECT_EQ(d->hasRocket, c.rockets);
  }
}

TEST_F(DroneTest, ItShootsAWalkerInReachAndBacksAwayFromOneTooClose) {
  SoundsOn();
  Drone* d = Launch();
  Vector3 p = d->transform()->position();
  // A walker 2 to the side of the drone's ground point: within reach, closer than 4.
  Vector3 w(p.x + 2, 0, p.z);
  auto* e = PlaceEnemy(w, 1e9f);
  // Distance over the ground; the drone's height of 4 would otherwise hide how near it is.
  auto apart = [&] {
    Vector3 v = d->transform()->position() - w;
    return Vector3(v.x, 0, v.z).magnitude();
  };
  // Lets the first second pass, so the distance is taken about when the drone begins to fight.
  StepSeconds(1.05f);
  float before = apart();
  StepSeconds(1);
  EXPECT_GE(Count(e, "Hit"), 2u);
  ASSERT_FALSE(e->hits.empty());
  EXPECT_EQ(e->hits[0].w, 1000);
  EXPECT_EQ(e->hits[0].y, 0);
  EXPECT_GT(apart(), before + 0.2f) << "it backs away while it fires";
  EXPECT_FALSE(Played(d->name()).empty());
}

TEST_F(DroneTest, TheFirstRocketFliesNoEarlierThanTenSecondsThenEverySeven) {
  gwtest::Own({210});
  Drone* d = Launch();
  float launched = Time::time();
  Vector3 p = d->transform()->position();
  // Enough hit points to outlast the whole test, so the drone does not run out of targets.
  PlaceEnemy(Vector3(p.x + 1, 0, p.z + 1), 1e12f);
  std::vector<float> fired;
  size_t seen = 0;
  while (Time::time() - launched < 26) {
    Frames(1);
    // Rockets burst when they arrive: count new ones as they appear.
    size_t now = Rockets().size();
    if (now > seen) fired.push_back(Time::time() - launched);
    seen = now;
  }
  ASSERT_GE(fired.size(), 2u);
  EXPECT_GE(fired[0], 10);
  EXPECT_LT(fired[0], 10.2f);
  // The 0.02 allows for times being read only once a frame.
  for (size_t i = 1; i < fired.size(); ++i) EXPECT_GE(fired[i] - fired[i - 1], 7 - 0.02f);
}

}  // namespace
