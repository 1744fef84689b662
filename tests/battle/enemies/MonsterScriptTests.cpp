/*
 * Checks the registry that keeps the living enemies in lists, answers searches for targets and
 * passes area effects on to them. Most enemies here are RecordingEnemy objects that note each
 * message they get, so a test can compare who was reached and in which order. Walkers, dogs and
 * birds sit in separate lists, and much of what is checked is which lists a call looks through and
 * in what order. StartRegistry must come before Add, which registers into it. The record of
 * messages is shared by all recording enemies, so it is cleared before each new count.
 */
#include "battle/enemies/MonsterScript.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using gwtest::RecordingEnemy;

namespace {

class MonsterScriptTest : public gwtest::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RecordingEnemy::RegisterForTests();
    MissionManager::difficulty = 0;
    MissionManager::mIndex = 0;
  }
  MonsterScript* StartRegistry() {
    GameObject* team = CreateGameObject("Team");
    auto* ms = team->AddComponent<MonsterScript>();
    Frames(1);
    return ms;
  }
  // Places the enemy before registering it, and puts it in the one list that matches its kind.
  RecordingEnemy* Add(MonsterScript* ms, const char* name, Vector3 pos,
                      RecordingEnemy::Kind kind = RecordingEnemy::Kind::Walker, float hp = 100) {
    GameObject* go = CreateGameObject(name);
    go->transform()->localPosition = pos;
    auto* e = go->AddComponent<RecordingEnemy>();
    e->kind = kind;
    e->hp = hp;
    if (kind == RecordingEnemy::Kind::Walker) ms->AddMonster(go);
    if (kind == RecordingEnemy::Kind::Dog) ms->AddDog(go);
    if (kind == RecordingEnemy::Kind::Bird) ms->AddBird(go);
    return e;
  }
  // A destroyed object still has its entry in the list and shows here as "-".
  static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r ? r->name : "-");
    return out;
  }
};

TEST_F(MonsterScriptTest, CapsFollowTheListsAndTheMissionDogNumber) {
  MonsterScript* ms = StartRegistry();
  EXPECT_EQ(MonsterScript::instance, ms);
  // The cap is 35 walkers: with 34 there is room for one more, with 35 there is none. For birds
  // the cap is 3.
  for (int i = 0; i < 34; ++i) ms->AddMonster(CreateGameObject("z"));
  EXPECT_TRUE(ms->CanAddMonster());
  ms->AddMonster(CreateGameObject("z"));
  EXPECT_FALSE(ms->CanAddMonster());
  EXPECT_EQ(ms->AliveZombieNum(), 35);
  for (int i = 0; i < 2; ++i) ms->AddBird(CreateGameObject("bird"));
  EXPECT_TRUE(ms->CanAddBird());
  ms->AddBird(CreateGameObject("bird"));
  EXPECT_FALSE(ms->CanAddBird());

  // Mission dog numbers: 0 allows none, exactly 1 gives room for two, others are the cap.
  struct Case {
    int mission, mode, cap;
  } cases[] = {{0, 0, 0}, {12, 0, 2}, {11, 0, 2}, {15, 0, 3}, {0, 1, 2}, {36, 0, 7}};
  for (const Case& c : cases) {
    MissionManager::mIndex = c.mission;
    MissionManager::difficulty = c.mode;
    // Called again by hand, because the dog cap is worked out at the start from the mission and
    // mode of that moment.
    ms->Start();
    EXPECT_EQ(ms->dogMax, c.cap) << "mission " << c.mission << " mode " << c.mode;
  }
  ms->dogMax = 2;
  ms->AddDog(CreateGameObject("dog"));
  EXPECT_TRUE(ms->CanAddDog());
  ms->AddDog(CreateGameObject("dog"));
  EXPECT_FALSE(ms->CanAddDog());
}

// Removing B from [A, B, C, D] puts D in its slot and gives [A, D, C]. The order of the list is
// therefore not the order of arrival once something has been removed.
TEST_F(MonsterScriptTest, RemovalMovesTheLastEntryIntoTheFreedSlot) {
  MonsterScript* ms = StartRegistry();
  GameObject* a = CreateGameObject("A");
  GameObject* b = CreateGameObject("B");
  GameObject* c = CreateGameObject("C");
  GameObject* d = CreateGameObject("D");
  for (GameObject* g : {a, b, c, d}) ms->AddMonster(g);
  ms->Remove(b);
  EXPECT_EQ(Names(ms->enemy), (std::vector<std::string>{"A", "D", "C"}));
  ms->Remove(b);  // not registered any more: nothing
  ms->RemoveDog(a);
  EXPECT_EQ(ms->AliveZombieNum(), 3);
  // A destroyed entry stays counted, but no query returns it.
  DestroyImmediate(a);
  EXPECT_EQ(ms->AliveZombieNum(), 3);
  d->SetActive(false);
  c->transform()->localPosition = Vector3(50, 0, 0);
  // A is destroyed, D is inactive and C stands 50 away, so range 10 finds nothing and range 51
  // finds C.
  EXPECT_EQ(ms->GetMonsterTower(Vector3(), 10), nullptr);
  EXPECT_EQ(ms->GetMonsterTower(Vector3(), 51), c);
}

// Kills change the list while the blast goes through it. Killing B moves D into slot 1, so a loop
// that simply stepped on to slot 2 would miss D. Killing A and C leaves [D, B] in the same way.
// Each enemy must have got exactly one message, dead or not.
TEST_F(MonsterScriptTest, BlastThatKillsReachesEveryEnemyExactlyOnce) {
  // Kill patterns over [A, B, C, D]: the middle one, the last one, all of them.
  struct Case {
    const char* name;
    float hp[4];
    std::vector<std::string> left;
  } cases[] = {
      {"kills B", {100, 10, 100, 100}, {"A", "D", "C"}},
      {"kills D", {100, 100, 100, 10}, {"A", "B", "C"}},
      {"kills all", {10, 10, 10, 10}, {}},
      {"kills A and C", {10, 100, 10, 100}, {"D", "B"}},
  };
  for (const Case& c : cases) {
    // Each case needs a registry and enemies of its own, or survivors of the last case would still
    // be there.
    World::Reset();
    RecordingEnemy::order.clear();
    MonsterScript* ms = StartRegistry();
    const char* names[] = {"A", "B", "C", "D"};
    std::vector<RecordingEnemy*> es;
    for (int i = 0; i < 4; ++i)
      es.push_back(Add(ms, names[i], Vector3(static_cast<float>(i), 0, 0),
                       RecordingEnemy::Kind::Walker, c.hp[i]));
    ms->HitMonster(Vector3(), 10, HitVector(0, 0, 0, -50));
    for (auto* e : es) EXPECT_EQ(e->got.size(), 1u) << c.name << " " << e->gameObject()->name;
    EXPECT_EQ(Names(ms->enemy), c.left) << c.name;
  }
}

TEST_F(MonsterScriptTest, AreaEffectsReachTheirListsInOrder) {
  MonsterScript* ms = StartRegistry();
  Add(ms, "w", Vector3(1, 0, 0));
  Add(ms, "d", Vector3(0, 0, 1), RecordingEnemy::Kind::Dog);
  Add(ms, "b", Vector3(0, 1, 0), RecordingEnemy::Kind::Bird);
  Add(ms, "far", Vector3(3, 0, 0));  // exactly at range 3: out
  auto run = [&](auto&& effect) {
    RecordingEnemy::order.clear();
    effect();
    return RecordingEnemy::order;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(run([&] { ms->HitMonster(Vector3(), 3, HitVector(0, 0, 0, 1)); }),
            (V{"w:Hit", "d:Hit", "b:Hit"}));
  EXPECT_EQ(run([&] { ms->SetFireMonster(Vector3(), 3, 5); }), (V{"w:SetFire", "d:SetFire"}));
  EXPECT_EQ(run([&] { ms->FreezeMonster(Vector3(), 3, 2); }), (V{"w:HitFreeze", "d:HitFreeze"}));
  EXPECT_EQ(run([&] { ms->FeedMonster(Vector3(), 3, 5); }), (V{"w:Feed", "d:Feed"}));
  EXPECT_EQ(run([&] { ms->AcidMonster(Vector3(), 3); }), (V{"w:HitAcid", "d:HitAcid"}));
  // Height counts here, unlike in the blast. From 5 up, w is at sqrt(1 + 25) = 5.1, inside 5.5,
  // and "far" at sqrt(9 + 25) = 5.83, outside. The dog is also 5.1 away but gets nothing, for only
  // walkers are run over.
  EXPECT_EQ(run([&] { ms->HitMonsterByBulldozer(Vector3(0, 5, 0), 5.5f, 100000); }),
            (V{"w:HitByBulldozer"}));
}

TEST_F(MonsterScriptTest, EnemyWithoutAHandlerLeavesOnlyTheEngineErrorLine) {
  MonsterScript* ms = StartRegistry();
  GameObject* monster = CreateGameObject("monster");
  ms->AddDog(monster);
  ms->FreezeMonster(Vector3(), 5, 2);
  EXPECT_TRUE(Log::Contains("SendMessage HitFreeze has no receiver! (monster)"));
  EXPECT_EQ(ms->dog.size(), 1u);
}

TEST_F(MonsterScriptTest, NearestAndFirstQueriesAtTheirEdges) {
  MonsterScript* ms = StartRegistry();
  GameObject* w = Add(ms, "z", Vector3(5, 0, 0))->gameObject();
  GameObject* b = Add(ms, "bird", Vector3(0, 0, 5), RecordingEnemy::Kind::Bird)->gameObject();
  GameObject* d = Add(ms, "dog", Vector3(0, 0, -4), RecordingEnemy::Kind::Dog)->gameObject();
  // Range is strict: an enemy exactly at the range is out.
  EXPECT_EQ(ms->GetNearestMonsterTower(Vector3(), 5), nullptr);
  // The dog at distance 4 is nearer but is not returned, because this search leaves dogs out.
  EXPECT_EQ(ms->GetNearestMonsterTower(Vector3(), 5.01f), w);
  // Walker and bird at the same distance: the walker, searched first, keeps it.
  EXPECT_EQ(ms->GetNearestMonster(Vector3(), 6), d);
  d->transform()->localPosition = Vector3(0, 0, -7);
  EXPECT_EQ(ms->GetNearestMonster(Vector3(), 6), w);
  // The same tie at distance 5 goes to the bird here, so the order in which the lists are searched
  // decides.
  EXPECT_EQ(ms->GetNearestBirdOrMonster(Vector3(), 6), b);
  EXPECT_EQ(ms->GetNearestMonsterGround(Vector3(), 8), w);
  EXPECT_EQ(ms->GetNearestMonsterGround(Vector3(0, 0, -3), 8), d);
  // Bazooka: strictly between the two ranges.
  EXPECT_EQ(ms->FindTargetForBazooka(Vector3(), 5, 2), nullptr);
  // With limits 5 and 8 the walker at exactly 5 is out and the dog at 7 is in. With 4 and 7 it is
  // the other way round.
  EXPECT_EQ(ms->FindTargetForBazooka(Vector3(), 8, 5), d);
  EXPECT_EQ(ms->FindTargetForBazooka(Vector3(), 7, 4), w);
  // Bosses first, then the nearest of anything.
  GameObject* boss = Add(ms, "b", Vector3(0, 0, 3.5f))->gameObject();
  // The walker stands at the search point itself, yet the enemy named "b", about 6.1 away, wins.
  // Once it is renamed the walker comes first.
  EXPECT_EQ(ms->GetNearestBoss(Vector3(5, 0, 0), 10), boss);
  boss->name = "z";
  EXPECT_EQ(ms->GetNearestBoss(Vector3(5, 0, 0), 10), w);
  // The freezer skips frozen walkers and dogs.
  w->name = "f";
  EXPECT_EQ(ms->GetNearestMonsterForFreezer(Vector3(5, 0, 0), 10), boss);
  // The sentry gun takes the first walker in the list, not the nearest: w at 5 comes before the
  // one at 3.5, even though it is frozen. An enemy named "c" is skipped.
  EXPECT_EQ(ms->GetMonsterSentryGun(Vector3(), 10), w);
  w->name = "c";
  EXPECT_EQ(ms->GetMonsterSentryGun(Vector3(), 10), boss);
}

TEST_F(MonsterScriptTest, CorridorAndConeTests) {
  MonsterScript* ms = StartRegistry();
  const Vector3 dir(1, 0, 0);
  struct Case {
    Vector3 offset;
    bool inside;
  } cases[] = {
      {{5, 0, 0.79f}, true}, {{5, 0, 0.81f}, false}, {{5, 0, -0.79f}, true},
      {{-1, 0, 0}, false},   {{9.9f, 0, 0}, true},   {{10, 0, 0}, false},
  };
  // The corridor reaches 0.8 to either side of the line, starts at the shooter and ends just
  // before the full distance of 10.
  for (const Case& c : cases)
    EXPECT_EQ(MonsterScript::InCorridor(c.offset, dir, 10), c.inside)
        << c.offset.x << " " << c.offset.z;

  auto* crawler = Add(ms, "c", Vector3(3, 0, 0));
  auto* walker = Add(ms, "z", Vector3(5, 0, 0.79f));
  Add(ms, "wide", Vector3(5, 0, 0.81f));
  // The last argument says whether enemies named "c" count. Hits along the corridor pass over them
  // as well, while fire reaches them.
  EXPECT_EQ(ms->GetMonsterInFrontDist(Vector3(), dir, 10, false), walker->gameObject());
  EXPECT_EQ(ms->GetMonsterInFrontDist(Vector3(), dir, 10, true), crawler->gameObject());
  RecordingEnemy::order.clear();
  ms->HitMonsterInFrontDist(Vector3(0, 1, 0), dir, 10, 7);
  EXPECT_EQ(RecordingEnemy::order, (std::vector<std::string>{"z:Hit"}));
  EXPECT_EQ(walker->hits.back(), HitVector(0, 0, 0, 7));  // the shooter's ground point
  RecordingEnemy::order.clear();
  ms->SetFireMonsterInFrontDist(Vector3(), dir, 10, 7);
  EXPECT_EQ(RecordingEnemy::order, (std::vector<std::string>{"c:SetFire", "z:SetFire"}));

  // Cone: the first walker whose direction is more than mDot along dir.
  EXPECT_EQ(ms->GetMonsterInCone(Vector3(), dir, 0.99f, 10), crawler->gameObject());
  // Seen from z = -6 the directions to the walkers have dot products of about 0.45 and 0.59 with
  // dir, all below 0.7.
  EXPECT_EQ(ms->GetMonsterInCone(Vector3(0, 0, -6), dir, 0.7f, 10), nullptr);
  EXPECT_TRUE(MonsterScript::InCone(Vector3(), dir, -0.5f));  // zero offset: dot 0
  // The comparison is strict, so a dot product of 0 does not pass a limit of 0.
  EXPECT_FALSE(MonsterScript::InCone(Vector3(), dir, 0));
}

TEST_F(MonsterScriptTest, TeslaChainsToTeslaHitsWalkersInListOrder) {
  MonsterScript* ms = StartRegistry();
  EXPECT_EQ(ms->teslaHits, 2);
  auto* target = Add(ms, "t", Vector3(0, 0, 0), RecordingEnemy::Kind::Dog);
  auto* a = Add(ms, "a", Vector3(3, 0, 0));
  auto* b = Add(ms, "b", Vector3(0, 0, 2));
  auto* c = Add(ms, "c", Vector3(1, 0, 1));
  Add(ms, "far", Vector3(4, 0, 0));
  // The target is struck first, then teslaHits = 2 walkers in list order. That gives a and b,
  // although c is nearer to the target than either. Each hit carries the point it came from, with
  // the height set to 0.
  ms->ElectroChain(Vector3(-2, 1, 0), target->gameObject(), 4, nullptr, 30);
  EXPECT_EQ(RecordingEnemy::order,
            (std::vector<std::string>{"t:GetUpHit", "a:GetUpHit", "b:GetUpHit"}));
  EXPECT_EQ(target->hits[0], HitVector(-2, 0, 0, 30));
  EXPECT_EQ(a->hits[0], HitVector(0, 0, 0, 30));  // from the target's link point
  EXPECT_EQ(b->hits[0], HitVector(3, 0, 0, 30));  // from the previous link
  EXPECT_TRUE(c->got.empty());

  // Upgrades raise the chain and its reach; the strongest owned one wins.
  SaveWrapper::SetInt("Upgrade152", 1);
  SaveWrapper::SetInt("Upgrade153", 1);
  // The upgrades are read here, so buying them has no effect on the chain until this is called.
  ms->StartTesla();
  EXPECT_EQ(ms->teslaHits, 4);
  EXPECT_FLOAT_EQ(ms->teslaRangePlus, 1);
  RecordingEnemy::order.clear();
  ms->ElectroChain(Vector3(), target->gameObject(), 4, nullptr, 30);
  // Four links now follow the target. At exactly 4 from it, "far" was out of the old reach and is
  // inside the new one of 5.
  EXPECT_EQ(RecordingEnemy::order.size(), 5u);  // the target, a, b, c, far (4 + 1 reach)

  // No walker near: only the target is struck.
  World::Reset();
  RecordingEnemy::order.clear();
  ms = StartRegistry();
  auto* lone = Add(ms, "lone", Vector3());
  // The lone target is itself a walker at distance 0, so the chain must also not come back and
  // strike it a second time.
  Add(ms, "away", Vector3(20, 0, 0));
  ms->ElectroChain(Vector3(), lone->gameObject(), 4, nullptr, 30);
  EXPECT_EQ(RecordingEnemy::order, (std::vector<std::string>{"lone:GetUpHit"}));
}

// The bolt is set at the middle of its two points, (0 + 4) / 2 = 2, and stretched along its y axis
// to 4.4 for a distance of 4. The template is inactive, so the copy has to be switched on.
TEST_F(MonsterScriptTest, BoltStretchesBetweenItsPointsAndGoesAfterAFewTenths) {
  MonsterScript* ms = StartRegistry();
  auto bolt = std::make_shared<Template>(
      "bolt", std::make_shared<const nlohmann::json>(
                  nlohmann::json::parse(R"({"name": "bolt", "active": false})")));
  ms->CreateElectro(Vector3(0, 2, 0), Vector3(4, 2, 0), bolt);
  GameObject* go = GameObject::Find("bolt");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->position(), Vector3(2, 2, 0));
  EXPECT_NEAR(go->transform()->localScale.y, 4.4f, 1e-5f);
  EXPECT_NEAR(go->transform()->localScale.x, 1.22f, 1e-5f);
  // Its local y axis runs along the bolt.
  Vector3 along = go->transform()->up();
  // The axis may point to either end of the bolt, hence the absolute value.
  EXPECT_NEAR(std::fabs(along.x), 1, 1e-4f);
  Seconds(0.5f);
  EXPECT_EQ(GameObject::Find("bolt"), nullptr);
}

}  // namespace
