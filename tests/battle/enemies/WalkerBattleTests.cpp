// Walkers against real soldiers on the battle fixture, walking on its navigation mesh.
#include <gtest/gtest.h>

#include "battle/control/Spawner.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "battle/units/Soldier.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class WalkerBattleTest : public gwtest::BattleSceneTest {
 protected:
  ZombieBasicBehavior* Walker(Vector3 pos) {
    GameObject* go = Instantiate(*Template::LoadAsset("Zombie"), pos, Quaternion::identity());
    Frames(1);
    return go->GetComponent<ZombieBasicBehavior>();
  }
};

TEST_F(WalkerBattleTest, MeleeBiteLandsTwoTenthsAfterTheAttackStarts) {
  MissionManager::mIndex = 0;  // shamblers and walkers: melee only
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  const float full = s->HP;
  ZombieBasicBehavior* z = Walker(s->transform()->position() + Vector3(1.2f, 0, 0));
  // The first decision tick found the soldier in reach and started the attack.
  ASSERT_TRUE(z->zombieState == ZombieBasicBehavior::Attack1 ||
              z->zombieState == ZombieBasicBehavior::Attack2);
  const float started = Time::time();
  while (Time::time() < started + 0.18f) {
    Frames(1);
    ASSERT_EQ(s->HP, full) << "bitten early, at " << Time::time() - started;
  }
  StepSeconds(0.05f);
  EXPECT_LT(s->HP, full);
  EXPECT_TRUE(z->agent->isStopped());
}

TEST_F(WalkerBattleTest, AWalkerThatCannotGetThereDiesAfterElevenTicks) {
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  s->SetEnabled(false);  // no shots at the walker
  ZombieBasicBehavior* z = Walker(s->transform()->position() + Vector3(0, 0, 14));
  z->moveType = ZombieBasicBehavior::Shamble;
  z->zombieState = ZombieBasicBehavior::Idle;
  z->agent->speed = 0;  // it walks without moving
  const int cash = team->cash;
  const int bounty = static_cast<int>(team->GetCashZombie());
  // When it last set out (a soldier settling on the mesh counts as moving: the walker
  // stops and sets out again).
  float walking = -1;
  int state = z->zombieState;
  while (Time::time() < 20 && z->HP > 0) {
    Frames(1);
    if (z->zombieState == ZombieBasicBehavior::Shamble && state != z->zombieState)
      walking = Time::time();
    state = z->zombieState;
  }
  ASSERT_GE(walking, 0);
  EXPECT_LE(z->HP, 0);
  // One tick a second later takes the first position, then eleven ticks of 0.5 s.
  EXPECT_NEAR(Time::time() - walking, 1 + 11 * 0.5f, 0.2f);
  EXPECT_EQ(team->cash - cash, bounty);
}

TEST_F(WalkerBattleTest, WalkersFromASpawnBoxReachTheSoldierBiteItAndDieToItsGun) {
  MissionManager::mIndex = 0;
  MissionManager::wave = 25;  // tough enough to walk through the fire
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  s->HP = 1000;  // it outlives the bites
  const float start = s->HP;
  GameObject* area = GameObject::Find("Spawners/spawner1");
  ASSERT_NE(area, nullptr);
  area->GetComponent<Spawner>()->amount = 3;
  const int cash = team->cash;
  int released = 0;
  float nearest = 1e9f;
  for (int i = 0; i < 60 * 240; ++i) {
    Frames(1);
    released = std::max(released, registry->AliveZombieNum());
    for (const auto& e : registry->enemy)
      if (e)
        nearest = std::min(nearest,
                           (e->transform()->position() - s->transform()->position()).magnitude());
    if (area->GetComponent<Spawner>()->amount == 0 && registry->AliveZombieNum() == 0) break;
  }
  EXPECT_GE(released, 1);
  EXPECT_LT(nearest, 2.0f) << "a walker came within its reach";
  EXPECT_LT(s->HP, start) << "and bit";
  EXPECT_EQ(registry->AliveZombieNum(), 0) << "all of them died";
  EXPECT_GT(team->cash, cash) << "with their bounties";
  EXPECT_TRUE(s->IsAlive());
}

}  // namespace
