/*
 * Puts walkers from the scene's zombie template on the battle fixture and checks the stats they
 * roll, the damage rules, and how they freeze, burn, eat and die. Tests start the battle, get a
 * walker through its first frame, then hit it with a message sent straight to its object or
 * through the registry's calls that take a point and a radius, and read its public fields. The
 * mission index, the wave and the count of pending bosses are static and steer what a later spawn
 * becomes, so they are set before the walker is made. Bounty checks read the team's cash just
 * before the kill and compare the difference.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "battle/units/Soldier.h"
#include "battle/units/SoldierInfo.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

// The walkers belong to the scene, and the raw pointers handed out here do not keep them alive. A
// test that outlasts its walker's death holds a Ref to the game object and looks at that instead.
class WalkerTest : public gwtest::BattleSceneTest {
 protected:
  // A walker from the scene's zombie template, through its first frame.
  ZombieBasicBehavior* Walker(Vector3 pos) {
    auto t = Template::LoadAsset("Zombie");
    GameObject* go = Instantiate(*t, pos, Quaternion::identity());
    // Kind, body and stats are read by the tests straight after this call, so the walker must have
    // had its first frame by then.
    Frames(1);
    return go->GetComponent<ZombieBasicBehavior>();
  }
  // A walker past its start immunity, with the given hit points.
  ZombieBasicBehavior* ReadyWalker(Vector3 pos, int hp) {
    ZombieBasicBehavior* z = Walker(pos);
    // Just past the 1.5 s immunity; a hit sent sooner would take no hit points and the sums in the
    // tests would fail.
    StepSeconds(1.6f);
    // Overwrites what the kind and body rolled, so that damage can be checked with round numbers.
    // Flags such as police or kamikaze are left as they came.
    z->HP = z->maxHP = hp;
    return z;
  }
  // Returned by value, so a name taken before a freeze can still be compared after the material
  // has changed.
  static std::string Shader(ZombieBasicBehavior* z) {
    auto* r = z->Zombie->GetComponent<Renderer>();
    return r->sharedMaterial()->shader;
  }
};

TEST_F(WalkerTest, StatsFollowTheKindAndTheBodyEntry) {
  StartBattle();
  MissionManager::mIndex = 21;  // every kind, none replaced
  const int hp = MissionManager::GetZombieHP();
  const float dmg = MissionManager::GetZombieDamage();
  // Indexed by rndNr. The last two columns bound the agent's speed divided by the base speed: kind
  // 3 with base 6.5 and 0.65 to 0.7 may walk at 4.225 to 4.55.
  struct Kind {
    float moveType, speed, rMin, rMax;
  } kinds[] = {{1, 1, 0.65f, 1},        {2, 1, 1, 1.5f},     {5, 2, 0.5f, 0.7f},
               {14, 6.5f, 0.65f, 0.7f}, {12, 6.5f, 1, 1.2f}, {14, 6.5f, 0.65f, 0.7f},
               {1, 1, 0.65f, 1},        {1, 1, 0.65f, 1}};
  // Stats depend on the body's place in its own kind's list, so several names share entry 0. A
  // body that is not listed makes at() throw, which fails the test.
  const std::map<std::string, int> entry = {{"ZombieBody0", 0},        {"ZombieBody1", 1},
                                            {"ZombieBody2", 2},        {"ZombieSpitterBody0", 0},
                                            {"ZombieSpitterBody1", 1}, {"ZombieKamikazeBody", 0},
                                            {"ZombiePoliceBody", 0}};
  std::set<std::pair<int, int>> seen;
  // Kind and body are drawn at random; 160 spawns are there to bring up all 19 pairs checked at
  // the end.
  for (int i = 0; i < 160; ++i) {
    // Twenty to a row, 3 apart. The division is on integers: i = 45 gives x = 5 * 3 = 15 and z =
    // 30 + 2 * 3 = 36.
    ZombieBasicBehavior* z = Walker(Vector3(static_cast<float>(i % 20) * 3, 0, 30.0f + i / 20 * 3));
    int k = static_cast<int>(z->rndNr);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 8);
    ASSERT_TRUE(z->Zombie);
    int a = entry.at(z->Zombie->name);
    seen.insert({k, a});
    float wantDmg = dmg;
    int wantHp = hp, wantRange = 4;
    if (k <= 4) {
      // The cast drops the fraction: 25 hit points times 1.3 is 32.5 and becomes 32.
      if (a == 0) wantDmg *= 1.5f, wantHp = static_cast<int>(hp * 1.3f);
      if (a == 1) wantDmg *= 1.2f;
      if (a == 2) wantHp = static_cast<int>(hp * 0.7f);
    } else if (k == 5) {
      // Kind 5 trades hit points for range: entry 0 keeps a fifth of them and reaches 144, where
      // the default is 4.
      if (a == 0) wantDmg *= 0.8f, wantRange = 144, wantHp = static_cast<int>(hp * 0.2f);
      if (a == 1) wantRange = 36, wantHp = static_cast<int>(hp * 0.3f);
    } else if (k == 6) {
      wantHp = hp * 3;
    }
    SCOPED_TRACE("kind " + std::to_string(k) + " entry " + std::to_string(a));
    EXPECT_EQ(z->HP, wantHp);
    EXPECT_EQ(z->maxHP, wantHp);
    EXPECT_FLOAT_EQ(z->damage, wantDmg);
    EXPECT_EQ(z->range, wantRange);
    EXPECT_EQ(z->moveType, kinds[k].moveType);
    // Dividing by the base leaves the random factor alone, which is then held to the row's limits
    // with a little room for rounding.
    float r = z->agent->speed / kinds[k].speed;
    EXPECT_GE(r, kinds[k].rMin - 1e-4f);
    EXPECT_LE(r, kinds[k].rMax + 1e-4f);
    EXPECT_EQ(z->spitter, k == 5);
    EXPECT_EQ(z->kamikaze, k == 6);
    EXPECT_EQ(z->police, k == 7);
    // Compares two truths, so it fails both when a crawler lacks the name and when another kind
    // carries it.
    EXPECT_EQ(z->gameObject()->name == "c", k == 2);
  }
  // Every kind with each of its bodies came up.
  for (int k = 0; k <= 4; ++k)
    for (int a = 0; a <= 2; ++a) EXPECT_TRUE(seen.count({k, a})) << k << " " << a;
  for (auto ka : {std::pair{5, 0}, std::pair{5, 1}, std::pair{6, 0}, std::pair{7, 0}})
    EXPECT_TRUE(seen.count(ka)) << ka.first << " " << ka.second;
  // All the spawns registered themselves and none has died in the meantime.
  EXPECT_EQ(registry->AliveZombieNum(), 160);
}

TEST_F(WalkerTest, KindsComeFromTheMission) {
  StartBattle();
  // One-kind missions take their last kind; draws below the lowest kind become crawlers.
  MissionManager::mIndex = 17;  // runners only
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Walker(Vector3(i * 3.0f, 0, 30))->rndNr, 3);
  MissionManager::mIndex = 23;  // kinds 0 to 7, lowest kept 2
  for (int i = 0; i < 40; ++i) EXPECT_GE(Walker(Vector3(i * 2.0f, 0, 40))->rndNr, 2);
}

TEST_F(WalkerTest, PendingBossesTakeTheBossBodies) {
  StartBattle();
  const int hp = MissionManager::GetZombieHP();
  const float dmg = MissionManager::GetZombieDamage();
  // Counts the bosses still to come. Each spawn below uses one up, so the third walker is an
  // ordinary one again.
  ZombieBasicBehavior::createBoss = 2;
  for (int i = 0; i < 2; ++i) {
    ZombieBasicBehavior* b = Walker(Vector3(i * 4.0f, 0, 30));
    EXPECT_TRUE(b->boss);
    EXPECT_EQ(b->gameObject()->name, "b");
    EXPECT_EQ(b->Zombie->name, "ZombieBossBody0");
    EXPECT_EQ(b->HP, hp * 50);
    EXPECT_EQ(b->range, 9);
    EXPECT_FLOAT_EQ(b->damage, 3 * dmg);
    EXPECT_FALSE(b->spitter);
    ASSERT_TRUE(b->info);
    EXPECT_EQ(b->info->HP, b->HP);
    EXPECT_EQ(b->info->maxHP, b->HP);
    EXPECT_EQ(b->agent->speed / 1, b->agent->speed);  // base 1 times r
    EXPECT_GE(b->agent->speed, 0.65f - 1e-4f);
    EXPECT_LE(b->agent->speed, 1 + 1e-4f);
  }
  EXPECT_EQ(ZombieBasicBehavior::createBoss, 0);
  EXPECT_EQ(Walker(Vector3(10, 0, 30))->boss, false);

  // From wave 20 the n-th pending boss takes entry (n - 1) mod count: entry 1 spits.
  MissionManager::wave = 20;
  // Read again after the wave has changed, because the expected boss stats are multiples of the
  // values for the current wave.
  const int hp20 = MissionManager::GetZombieHP();
  const float dmg20 = MissionManager::GetZombieDamage();
  // With two pending, the first spawn is n = 2 and takes entry (2 - 1) mod count = 1; the next is
  // n = 1 and takes entry 0.
  ZombieBasicBehavior::createBoss = 2;
  ZombieBasicBehavior* spitting = Walker(Vector3(0, 0, 40));
  EXPECT_EQ(spitting->Zombie->name, "ZombieBossBody1");
  EXPECT_TRUE(spitting->spitter);
  EXPECT_EQ(spitting->HP, hp20 * 35);
  EXPECT_EQ(spitting->range, 64);
  EXPECT_FLOAT_EQ(spitting->damage, 2 * dmg20);
  EXPECT_EQ(Walker(Vector3(4, 0, 40))->Zombie->name, "ZombieBossBody0");
}

TEST_F(WalkerTest, NegativeBlastPaysTwiceAndHitsBossesFivefold) {
  StartBattle();
  ZombieBasicBehavior* z = ReadyWalker(Vector3(0, 0, 20), 100);
  int cash = team->cash;
  int bounty = static_cast<int>(team->GetCashZombie());
  // The fourth component is the damage. Its sign picks the payout: -100 still takes 100 hit points
  // but pays the bounty twice.
  registry->HitMonster(Vector3(0, 0, 20), 3, HitVector(0, 0, 0, -100));
  EXPECT_LE(z->HP, 0);
  EXPECT_EQ(team->cash - cash, 2 * bounty);
  EXPECT_EQ(registry->AliveZombieNum(), 0);

  // A positive kill pays once; the bulldozer pays nothing.
  ZombieBasicBehavior* once = ReadyWalker(Vector3(5, 0, 20), 100);
  cash = team->cash;
  bounty = static_cast<int>(team->GetCashZombie());
  BattleMessages::Send(once->gameObject(), BattleMessages::Hit, HitVector(5, 0, 0, 100));
  EXPECT_EQ(team->cash - cash, bounty);
  ZombieBasicBehavior* crushed = ReadyWalker(Vector3(-5, 0, 20), 100);
  cash = team->cash;
  registry->HitMonsterByBulldozer(Vector3(-5, 0, 20), 3, 100000);
  EXPECT_LE(crushed->HP, 0);
  EXPECT_EQ(team->cash, cash);

  ZombieBasicBehavior::createBoss = 1;
  ZombieBasicBehavior* boss = ReadyWalker(Vector3(0, 0, 25), 1000);
  ASSERT_TRUE(boss->boss);
  // Five times 100 from 1000 leaves 500, and the boss's info has to show the same figure.
  registry->HitMonster(Vector3(0, 0, 25), 3, HitVector(0, 0, 0, -100));
  EXPECT_EQ(boss->HP, 500);
  EXPECT_EQ(boss->info->HP, 500);
}

TEST_F(WalkerTest, StartImmunityLastsOneAndAHalfSeconds) {
  StartBattle();
  ZombieBasicBehavior* z = Walker(Vector3(0, 0, 20));
  const int hp = z->HP;
  StepSeconds(1.0f);
  BattleMessages::Send(z->gameObject(), BattleMessages::Hit, HitVector(0, 0, 0, 10));
  BattleMessages::Send(z->gameObject(), BattleMessages::GetUpHit, HitVector(0, 0, 0, 10));
  BattleMessages::Send(z->gameObject(), BattleMessages::HitAcid);
  EXPECT_EQ(z->HP, hp);
  // A bulldozer touch in that time still turns the bounty off; meat reaches it at once.
  BattleMessages::Send(z->gameObject(), BattleMessages::HitByBulldozer, HitVector(0, 0, 0, 10));
  EXPECT_FALSE(z->givecash);
  EXPECT_EQ(z->HP, hp);
  // 1.0 s and 0.6 s add up to 1.6 s, past the immunity, so the same hit now takes its plain 10.
  StepSeconds(0.6f);
  BattleMessages::Send(z->gameObject(), BattleMessages::Hit, HitVector(0, 0, 0, 10));
  EXPECT_EQ(z->HP, hp - 10);
}

TEST_F(WalkerTest, FreezeNamesTheWalkerThenThawsIt) {
  StartBattle();
  ZombieBasicBehavior* z = ReadyWalker(Vector3(0, 0, 20), 300);
  const std::string own = Shader(z);
  registry->FreezeMonster(Vector3(0, 0, 20), 3, 2);
  EXPECT_TRUE(z->frozen);
  EXPECT_EQ(z->gameObject()->name, "f");
  EXPECT_TRUE(z->agent->isStopped());
  // The only walker near is already frozen, and the search for a freezer's target passes over it.
  EXPECT_EQ(registry->GetNearestMonsterForFreezer(Vector3(0, 0, 20), 5), nullptr);
  StepSeconds(0.35f);
  EXPECT_EQ(Shader(z), "Frozen");
  // Triple damage, no fire while frozen.
  BattleMessages::Send(z->gameObject(), BattleMessages::Hit, HitVector(0, 0, 0, 50));
  // 50 counts three times: 300 - 150 = 150.
  EXPECT_EQ(z->HP, 150);
  BattleMessages::Send(z->gameObject(), BattleMessages::SetFire, 10.0f);
  EXPECT_FALSE(z->fire);
  // 0.35 s and 1.7 s make 2.05 s, just beyond the two seconds of the freeze. Name, shader and
  // state must all be back by then.
  StepSeconds(1.7f);
  EXPECT_FALSE(z->frozen);
  EXPECT_EQ(z->gameObject()->name, "z");
  EXPECT_EQ(Shader(z), own);
  EXPECT_EQ(z->zombieState, ZombieBasicBehavior::Idle);

  // A second, shorter freeze shortens the first.
  BattleMessages::Send(z->gameObject(), BattleMessages::HitFreeze, 5.0f);
  // The later time replaces the earlier one. If the longer one won, the walker would still be
  // frozen after 1.1 s.
  BattleMessages::Send(z->gameObject(), BattleMessages::HitFreeze, 1.0f);
  StepSeconds(1.1f);
  EXPECT_FALSE(z->frozen);
}

TEST_F(WalkerTest, FrozenDeathShattersAtOnceWithoutTheKamikazeBlast) {
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  s->SetEnabled(false);  // no shots: the walker is left to this test
  const float soldierHP = s->HP;
  // Out of reach but inside the blast radius, frozen at once (freezing reaches it through
  // the start immunity), so it never bites.
  ZombieBasicBehavior* z = Walker(s->transform()->position() + Vector3(3, 0, 0));
  BattleMessages::Send(z->gameObject(), BattleMessages::HitFreeze, 5.0f);
  // Waits out the start immunity while the freeze still has more than three seconds to run.
  StepSeconds(1.6f);
  // A plain hit of 20 would leave 10; tripled by the ice it is 60 and kills.
  z->HP = 30;
  // Set by hand, so the check does not hang on the kind that was drawn.
  z->kamikaze = true;
  Ref<GameObject> go = z->gameObject();
  BattleMessages::Send(go.Get(), BattleMessages::Hit, HitVector(0, 0, 0, 20));
  // Looked for before any frame has run: the ice effect is made while the hit is being handled.
  // The walker itself is gone one frame later, which only the Ref can tell.
  EXPECT_NE(GameObject::Find("IceExplosion"), nullptr);
  Frames(1);
  EXPECT_FALSE(go);
  EXPECT_EQ(GameObject::Find("Explosion"), nullptr);
  EXPECT_EQ(s->HP, soldierHP);
}

TEST_F(WalkerTest, KamikazeBlastsTheSoldiersAroundIt) {
  StartBattle();
  Soldier* s = PlaceSoldier(0, 0);
  s->SetEnabled(false);  // no shots: the walker is left to this test
  const float soldierHP = s->HP;
  ZombieBasicBehavior* z = ReadyWalker(s->transform()->position() + Vector3(0, 0, 3), 10);
  z->kamikaze = true;
  BattleMessages::Send(z->gameObject(), BattleMessages::Hit, HitVector(0, 0, 0, 20));
  EXPECT_NE(GameObject::Find("Explosion"), nullptr);
  EXPECT_LT(s->HP, soldierHP);
}

TEST_F(WalkerTest, PoliceBlockFromTheFrontAndCrawlersTakeAThird) {
  StartBattle();
  ZombieBasicBehavior* cop = ReadyWalker(Vector3(0, 0, 20), 100);
  cop->police = true;
  // It may have turned while the immunity ran out, and what counts as the front depends on its
  // heading.
  cop->transform()->SetRotation(Quaternion::identity());  // facing +z
  // The first three components say where the hit comes from. z = 30 lies ahead of a walker near z
  // = 20 and is blocked; z = 10 lies behind it and takes the full 40.
  BattleMessages::Send(cop->gameObject(), BattleMessages::Hit, HitVector(0, 0, 30, 40));
  EXPECT_EQ(cop->HP, 100);
  BattleMessages::Send(cop->gameObject(), BattleMessages::Hit, HitVector(0, 0, 10, 40));
  EXPECT_EQ(cop->HP, 60);
  // Fire, freezing and meat pass it by; acid does not.
  BattleMessages::Send(cop->gameObject(), BattleMessages::SetFire, 10.0f);
  BattleMessages::Send(cop->gameObject(), BattleMessages::HitFreeze, 3.0f);
  BattleMessages::Send(cop->gameObject(), BattleMessages::Feed, 5.0f);
  EXPECT_FALSE(cop->fire);
  EXPECT_FALSE(cop->frozen);
  EXPECT_NE(cop->zombieState, ZombieBasicBehavior::Eat1);
  BattleMessages::Send(cop->gameObject(), BattleMessages::HitAcid);
  EXPECT_EQ(cop->HP, 50);

  ZombieBasicBehavior* crawler = ReadyWalker(Vector3(6, 0, 20), 100);
  // Move type, state and name are changed together, as the template may have drawn any kind and a
  // crawler is marked by all three.
  crawler->moveType = ZombieBasicBehavior::Crawl;
  crawler->zombieState = ZombieBasicBehavior::Crawl;
  crawler->gameObject()->name = "c";
  BattleMessages::Send(crawler->gameObject(), BattleMessages::Hit, HitVector(0, 0, 0, 30));
  // A third of 30 is 10, so 100 becomes 90.
  EXPECT_EQ(crawler->HP, 90);
  // Tesla stands it up first: the full hit, and it walks on as a shambler.
  registry->ElectroChain(Vector3(6, 0, 10), crawler->gameObject(), 4, nullptr, 30);
  EXPECT_EQ(crawler->HP, 60);
  EXPECT_EQ(crawler->gameObject()->name, "z");
  EXPECT_EQ(crawler->moveType, ZombieBasicBehavior::Shamble);
}

TEST_F(WalkerTest, AHitTurnsTheHeadingAndFlinches) {
  StartBattle();
  ZombieBasicBehavior* z = ReadyWalker(Vector3(0, 0, 20), 100);
  Vector3 p = z->transform()->position();
  // The shooter stands higher and to the side: the walker turns its heading only.
  BattleMessages::Send(z->gameObject(), BattleMessages::Hit, HitVector(p.x + 10, 3, p.z, 10));
  Vector3 f = z->transform()->forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);
  EXPECT_NEAR(f.y, 0, 1e-4f);
  EXPECT_TRUE(z->zombieState == ZombieBasicBehavior::Hit1 ||
              z->zombieState == ZombieBasicBehavior::Hit2);
  EXPECT_EQ(z->moveType, ZombieBasicBehavior::Shamble);
  EXPECT_FALSE(z->pTarget);
}

TEST_F(WalkerTest, FireBurnsEverySecondUntilDeathAndPaysOnce) {
  StartBattle();
  ZombieBasicBehavior* z = ReadyWalker(Vector3(0, 0, 20), 25);
  int cash = team->cash;
  int bounty = static_cast<int>(team->GetCashZombie());
  registry->SetFireMonster(Vector3(0, 0, 20), 3, 10);
  EXPECT_EQ(z->HP, 15);  // the first burn comes at once
  EXPECT_TRUE(z->fire);
  // Each wait ends a little after a burn: 25 falls to 15 at once, to 5 after one second and to -5
  // after two.
  StepSeconds(1.05f);
  EXPECT_EQ(z->HP, 5);
  StepSeconds(1.0f);
  EXPECT_LE(z->HP, 0);
  EXPECT_EQ(z->zombieState, ZombieBasicBehavior::DeadFromFire);
  // Three burns, but a single bounty for the death.
  EXPECT_EQ(team->cash - cash, bounty);
}

TEST_F(WalkerTest, MeatMakesItEatForAWhile) {
  StartBattle();
  ZombieBasicBehavior* z = ReadyWalker(Vector3(0, 0, 20), 300);
  registry->FeedMonster(Vector3(0, 0, 20), 3, 5);
  // The meat only starts the meal; a frame later the walker is in its eating state, with nearly
  // the whole 5 s left.
  Frames(1);
  EXPECT_EQ(z->zombieState, ZombieBasicBehavior::Eating);
  EXPECT_GE(z->stateChangerCD, 4.9f);
  BattleMessages::Send(z->gameObject(), BattleMessages::Hit, HitVector(0, 0, 0, 10));
  EXPECT_EQ(z->HP, 270);  // triple while eating
}

TEST_F(WalkerTest, DeadWalkerSinksAndGoes) {
  StartBattle();
  ZombieBasicBehavior* z = ReadyWalker(Vector3(0, 0, 20), 10);
  Ref<GameObject> go = z->gameObject();
  BattleMessages::Send(go.Get(), BattleMessages::Hit, HitVector(0, 0, 0, 20));
  EXPECT_EQ(z->zombieState, ZombieBasicBehavior::DeadFallBack);
  // Agent and shadow are switched off as part of dying, before the next frame, while the body
  // stays for its clip.
  EXPECT_FALSE(z->agent->enabled());
  EXPECT_FALSE(z->pShadow->activeSelf());
  StepSeconds(1.0f);
  EXPECT_TRUE(go);
  EXPECT_NEAR(go->transform()->position().y, 0, 0.3f);  // the death clip plays first
  // Seven seconds after death in all, by which time the body has been destroyed.
  StepSeconds(6.0f);
  EXPECT_FALSE(go);
}

}  // namespace
