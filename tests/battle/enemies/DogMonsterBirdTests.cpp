/*
 * Plays out battles in which dogs, monsters and birds, spawned from their templates, are hit,
 * frozen, fed and burnt or hunt a soldier. Each test starts the battle first, then spawns its
 * enemies and strikes them either directly with a battle message or through the registry, whose
 * area calls pick the enemies in range. The results are read from hit points, the registry's
 * lists, the team's cash and object names. Dogs and monsters share one registry list, while birds
 * have their own. The hunting tests watch the soldier's hit points instead of asking the enemy.
 */
#include <gtest/gtest.h>

#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/Bird.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieDogBehaviour.h"
#include "battle/enemies/ZombieMonsterBehaviour.h"
#include "battle/units/Soldier.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class DogMonsterBirdTest : public gwtest::BattleSceneTest {
 protected:
  // One frame lets the enemy start, and 1.6 s more let it get ready. Tests that need its values
  // fresh from the start, or want to change them early, pass false.
  template <class T>
  T* Spawn(const char* tmpl, Vector3 pos, bool ready = true) {
    GameObject* go = Instantiate(*Template::LoadAsset(tmpl), pos, Quaternion::identity());
    Frames(1);
    if (ready) StepSeconds(1.6f);
    return go->GetComponent<T>();
  }
  static void Send(Component* c, const BattleMessage& m, const Value& v = {}) {
    BattleMessages::Send(c->gameObject(), m, v);
  }
};

// The fourth number of a hit is its strength, and a negative one marks a blast. A blast of 60
// costs the dog three times that, 1000 - 180 = 820, but the monster and the bird only 60 each.
TEST_F(DogMonsterBirdTest, BlastMagnitudesByKind) {
  StartBattle();
  auto* dog = Spawn<ZombieDogBehaviour>("ZombieDog", Vector3(0, 0, 20));
  auto* monster = Spawn<ZombieMonsterBehaviour>("ZombieMonster", Vector3(5, 0, 20));
  auto* bird = Spawn<Bird>("Raven", Vector3(-5, 4, 20));
  dog->HP = monster->HP = bird->HP = 1000;
  const HitVector blast(0, 0, 0, -60);
  Send(dog, BattleMessages::Hit, blast);
  Send(monster, BattleMessages::Hit, blast);
  Send(bird, BattleMessages::Hit, blast);
  EXPECT_EQ(dog->HP, 820);
  EXPECT_EQ(monster->HP, 940);
  EXPECT_EQ(bird->HP, 940);
  // Frozen dogs and eating monsters take triple hits.
  Send(dog, BattleMessages::HitFreeze, 5.0f);
  Send(dog, BattleMessages::Hit, HitVector(0, 0, 0, 10));
  EXPECT_EQ(dog->HP, 790);
  // The name carries the state: MonsterScript's search for the freezer passes over objects named
  // "f", so the name must change back when the freeze ends.
  EXPECT_EQ(dog->gameObject()->name, "f");
  Send(monster, BattleMessages::Feed, 5.0f);
  EXPECT_EQ(monster->state, ZombieMonsterBehaviour::Eating);
  Send(monster, BattleMessages::Hit, HitVector(0, 0, 0, 10));
  EXPECT_EQ(monster->HP, 910);
  // Monsters cannot be frozen: the freeze only leaves the missing-receiver line.
  registry->FreezeMonster(Vector3(5, 0, 20), 1, 2);
  EXPECT_TRUE(Log::Contains("SendMessage HitFreeze has no receiver! (ZombieMonster)"));
  // Acid: a fifth of a dog, a tenth of a monster.
  dog->HP = dog->maxHP = 100;
  monster->HP = monster->maxHP = 100;
  Send(dog, BattleMessages::HitAcid);
  Send(monster, BattleMessages::HitAcid);
  EXPECT_EQ(dog->HP, 80);
  EXPECT_EQ(monster->HP, 90);
  StepSeconds(5.1f);
  EXPECT_EQ(dog->gameObject()->name, "aaa");
  EXPECT_FALSE(dog->frozen);
}

// Hit points grow with the square of the size, damage only in proportion to it. A dog starts from
// half the walker's points, halved as an integer: with hp = 101 and s = 1.5 it gets 2.25 * 50 =
// 112.5, cut to 112.
TEST_F(DogMonsterBirdTest, SizeScalesHitPointsAndDamage) {
  StartBattle();
  const int hp = MissionManager::GetZombieHP();
  const float dmg = MissionManager::GetZombieDamage();
  for (int i = 0; i < 20; ++i) {
    auto* dog = Spawn<ZombieDogBehaviour>("ZombieDog", Vector3(i * 2.0f, 0, 25), false);
    float s = dog->transform()->localScale.x;
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 2);
    EXPECT_EQ(dog->HP, static_cast<int>(s * s * static_cast<float>(hp / 2)));
    EXPECT_FLOAT_EQ(dog->damage, s * dmg);
    auto* m = Spawn<ZombieMonsterBehaviour>("ZombieMonster", Vector3(i * 2.0f, 0, 30), false);
    float ms = m->transform()->localScale.x;
    EXPECT_EQ(m->HP, static_cast<int>(ms * ms * static_cast<float>(hp)));
  }
  // 20 dogs and 20 monsters, all in the one list.
  EXPECT_EQ(registry->dog.size(), 40u);
}

TEST_F(DogMonsterBirdTest, OnlyTheMonsterPaysAndNothingDiesTwice) {
  StartBattle();
  auto* dog = Spawn<ZombieDogBehaviour>("ZombieDog", Vector3(0, 0, 20));
  auto* monster = Spawn<ZombieMonsterBehaviour>("ZombieMonster", Vector3(5, 0, 20));
  auto* bird = Spawn<Bird>("Raven", Vector3(-5, 4, 20));
  const int bounty = static_cast<int>(team->GetCashZombie());
  int cash = team->cash;
  dog->HP = 50;
  monster->HP = 50;
  // Both burn, then die to a hit while burning: the fire's next step must not kill again.
  registry->SetFireMonster(Vector3(2.5f, 0, 20), 5, 5);
  EXPECT_TRUE(dog->fire);
  EXPECT_EQ(dog->HP, 35);  // three times the fire damage for dogs
  EXPECT_EQ(monster->HP, 45);
  // Range 10 takes in all three enemies, and 100 is more than the 35 and 45 points the burning
  // ones have left.
  registry->HitMonster(Vector3(0, 0, 20), 10, HitVector(0, 0, 0, 100));
  EXPECT_EQ(team->cash - cash, bounty);  // the monster's bounty, once
  EXPECT_EQ(registry->dog.size(), 0u);
  EXPECT_EQ(registry->bird.size(), 0u);
  Ref<GameObject> other = CreateGameObject("other");
  // An unrelated entry makes a second death visible: if a fire step removed one more enemy from
  // the list, its size would no longer be 1.
  registry->AddDog(other.Get());
  cash = team->cash;
  StepSeconds(2.1f);  // two fire steps come and go
  EXPECT_EQ(team->cash, cash);
  EXPECT_EQ(registry->dog.size(), 1u);
  EXPECT_FALSE(GameObject::Find("Raven"));
  (void)bird;
}

// The triple hit of a frozen dog makes 10 into 30, more than its 10 points. The ice burst must be
// there at once, and the dog itself gone a frame later.
TEST_F(DogMonsterBirdTest, FrozenDogShattersAtOnce) {
  StartBattle();
  auto* dog = Spawn<ZombieDogBehaviour>("ZombieDog", Vector3(0, 0, 20));
  Ref<GameObject> go = dog->gameObject();
  Send(dog, BattleMessages::HitFreeze, 5.0f);
  dog->HP = 10;
  Send(dog, BattleMessages::Hit, HitVector(0, 0, 0, 10));
  EXPECT_NE(GameObject::Find("IceExplosion"), nullptr);
  Frames(1);
  EXPECT_FALSE(go);
}

TEST_F(DogMonsterBirdTest, DogHuntsAndBitesAtMostOnceASecond) {
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  s->HP = 100000;
  Vector3 sp = s->transform()->position();
  auto* dog = Spawn<ZombieDogBehaviour>("ZombieDog", sp + Vector3(0, 0, 12), false);
  dog->HP = dog->maxHP = 100000;  // it outlives the soldier's gun
  float last = s->HP;
  std::vector<float> bites;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    // A bite is recognised by the soldier's hit points falling within a frame, so the recorded
    // times are exact to one frame.
    if (s->HP < last) bites.push_back(Time::time());
    last = s->HP;
  }
  ASSERT_GE(bites.size(), 3u) << "the dog reached the soldier and bit";
  for (size_t i = 1; i < bites.size(); ++i) EXPECT_GE(bites[i] - bites[i - 1], 0.99f);
  EXPECT_LT((dog->transform()->position() - sp).magnitude(), 2.6f);
}

TEST_F(DogMonsterBirdTest, BirdPecksAndFliesOff) {
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  s->HP = 100000;
  Vector3 sp = s->transform()->position();
  // Out of the soldier's range in its first frame, before its hit points are raised.
  auto* bird = Spawn<Bird>("Raven", sp + Vector3(12, 4, 12), false);
  bird->HP = 100000;
  EXPECT_LT(bird->damage, 0);
  float last = s->HP;
  std::vector<float> pecks;
  float highestAfterPeck = 0;
  for (int i = 0; i < 60 * 25; ++i) {
    Frames(1);
    if (s->HP < last) pecks.push_back(Time::time());
    last = s->HP;
    // Only the time between the first peck and the end of the fly-off counts, since the bird may
    // come down again after it.
    if (pecks.size() == 1 && Time::time() < static_cast<float>(bird->flyAwayTime))
      highestAfterPeck = std::max(highestAfterPeck, bird->transform()->position().y);
  }
  ASSERT_GE(pecks.size(), 2u) << "the bird pecked, flew off and came back";
  // It flew off at least until its fly-off time, climbing on the way.
  EXPECT_GE(pecks[1] - pecks[0], 3.0f);
  EXPECT_GT(highestAfterPeck, 2.5f);
}

TEST_F(DogMonsterBirdTest, ABirdPecksWithinReachWhateverItsHeight) {
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  const float full = s->HP;
  // Three units above the soldier and half a unit aside: in reach, for the reach is flat.
  Spawn<Bird>("Raven", s->transform()->position() + Vector3(0.5f, 3, 0), false);
  // Only the single frame inside Spawn has run, so the peck came at once. In space the bird is
  // about 3.04 units away, on the ground only 0.5.
  EXPECT_LT(s->HP, full);
}

}  // namespace
