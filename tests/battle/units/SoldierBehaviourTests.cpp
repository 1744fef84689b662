#include <gtest/gtest.h>

#include "battle/control/RewardManager.h"
#include "battle/units/Gun.h"
#include "battle/units/Missile.h"
#include "battle/units/Soldier.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Template.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class SoldierBehaviourTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    StartBattle();
  }
  // Game times at which the enemy was hit, over `seconds`.
  std::vector<float> HitTimes(gwtest::RecordingEnemy* e, float seconds) {
    std::vector<float> at;
    size_t seen = e->got.size();
    for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
      Frames(1);
      for (; seen < e->got.size(); ++seen) at.push_back(Time::time());
    }
    return at;
  }
};

TEST_F(SoldierBehaviourTest, ShootsAWalkerInRangeAtItsCadenceAndReloadsAfterTheMagazine) {
  Soldier* s = PlaceSoldier(0, 1);  // pistol: 0.7 s, 8 rounds, range 12, accuracy 0.7
  Gun* g = s->gun.Get();
  ASSERT_NE(g, nullptr);
  Vector3 me = s->transform()->position();
  auto* e = PlaceEnemy(me + Vector3(0, 0, 10), 1e6f);
  std::vector<float> at = HitTimes(e, 12);
  ASSERT_GE(at.size(), 10u);
  EXPECT_GT(at[0], 1.0f);  // the first search waits for its time
  for (size_t i = 1; i < 8; ++i) {
    float gap = at[i] - at[i - 1];
    EXPECT_GE(gap, 0.63f - frame) << i;  // 0.7 s x a draw in [0.9, 1.1]
    EXPECT_LE(gap, 0.77f + 2 * frame) << i;
  }
  // After the eighth round the reload takes 1.2 s before the next search.
  EXPECT_GE(at[8] - at[7], 1.4f - frame);
  EXPECT_EQ(g->rounds, g->maxRounds - static_cast<int>(at.size() - 8));
  // At 10 of 12 the shot falls off: int((0.7 + (1 - 100/144) x 0.3) x 35) = 27, from the
  // soldier's ground position.
  EXPECT_FLOAT_EQ(e->hits[0].w, 27);
  EXPECT_FLOAT_EQ(e->hits[0].x, me.x);
  EXPECT_FLOAT_EQ(e->hits[0].y, 0);
  EXPECT_FLOAT_EQ(e->hits[0].z, me.z);
}

TEST_F(SoldierBehaviourTest, ACloseTargetIsShotFasterAndOneThatLeftRangeTakesTheAccuracyFloor) {
  Soldier* s = PlaceSoldier(0, 1);
  Vector3 me = s->transform()->position();
  auto* e = PlaceEnemy(me + Vector3(0, 0, 3), 1e6f);
  std::vector<float> at = HitTimes(e, 4);
  ASSERT_GE(at.size(), 3u);
  // a = 0.5 + 0.5 x 9 / 49: about 0.59 of the delay.
  float a = 0.5f + 0.5f * 9 / 49;
  EXPECT_GE(at[2] - at[1], 0.63f * a - frame);
  EXPECT_LE(at[2] - at[1], 0.77f * a + 2 * frame);

  // The target runs out of range between the search and the shot: a new sequence sets
  // the next search time, then turns for a frame before it fires.
  float searched = s->time;
  while (s->time == searched) Frames(1);
  size_t before = e->hits.size();
  e->transform()->SetPosition(me + Vector3(0, 0, 30));
  Frames(2);
  ASSERT_EQ(e->hits.size(), before + 1);
  EXPECT_FLOAT_EQ(e->hits.back().w, 24);  // int(0.7 x 35), never negative
}

TEST_F(SoldierBehaviourTest, APiercingShotHitsALoneEnemyTwice) {
  Soldier* s = PlaceSoldier(5, 1);  // sniper rifle
  auto* e = PlaceEnemy(s->transform()->position() + Vector3(0, 0, 8), 1e6f);
  StepSeconds(1.2f);
  ASSERT_EQ(e->hits.size(), 2u);
  EXPECT_FLOAT_EQ(e->hits[0].w, 480);
  EXPECT_FLOAT_EQ(e->hits[1].w, 480);
}

TEST_F(SoldierBehaviourTest, TheRifleGrenadeReplacesTheReportAtFarTargetsOnly) {
  gwtest::Own({164});  // rifle grenades, 2.5 x damage
  Soldier* s = PlaceSoldier(2, 1);
  ASSERT_FLOAT_EQ(s->M16grenadeMul, 2.5f);
  Gun* g = s->gun.Get();
  Frames(1);  // stood onto the navigation mesh
  auto* e = PlaceEnemy(s->transform()->position() + Vector3(0, 0, 4), 1e6f);
  s->shootsCount = 6;
  StepSeconds(1.1f);
  // 4 away is not far enough: the gun reports and spends a round.
  EXPECT_EQ(g->rounds, g->maxRounds - 1);
  EXPECT_EQ(s->shootsCount, 7);
  e->transform()->SetPosition(s->transform()->position() + Vector3(0, 0, 8));
  int rounds = g->rounds;
  while (s->shootsCount == 7) Frames(1);
  EXPECT_EQ(g->rounds, rounds);  // no cartridge for the grenade
  EXPECT_LT(s->shootsCount, 5);
  bool flying = false;
  for (GameObject* o : World::Objects())
    if (auto* m = o->GetComponent<Missile>(); m && !m->dead) flying = true;
  EXPECT_TRUE(flying);
}

TEST_F(SoldierBehaviourTest, ACivilianAimsButNeverFires) {
  Soldier* s = PlaceSoldier(18, 1);
  auto* e = PlaceEnemy(s->transform()->position() + Vector3(0, 0, 5), 1e6f);
  StepSeconds(3);
  EXPECT_TRUE(e->got.empty());
  EXPECT_EQ(s->state, Soldier::STATE_IDLE);
}

TEST_F(SoldierBehaviourTest, AThrowSpendsOneItemAndLaunchesItAtThePoint) {
  Soldier* s = PlaceSoldier(6, 1);  // 2 grenades, 1 molotov
  auto* e = PlaceEnemy(s->transform()->position() + Vector3(0, 0, 8), 1e6f);
  s->SendMessage("ThrowMolotov", s->transform()->position() + Vector3(0, 0, 8));
  EXPECT_EQ(s->grenades[1], 0);
  s->SendMessage("ThrowMolotov", s->transform()->position() + Vector3(0, 0, 8));  // none left
  StepSeconds(1.5f);
  int fires = 0;
  for (const auto& m : e->got) fires += m == "SetFire";
  EXPECT_EQ(fires, 1);
}

}  // namespace

namespace {
TEST_F(SoldierBehaviourTest, ARunToAnotherSpotGoesAtTwiceTheSpeedAndStandsThere) {
  Soldier* s = PlaceSoldier(0, 0);  // Spot1 (-4, 0, 0)
  StepSeconds(0.5f);
  GameObject* to = SpotAt(2);  // Spot3 (4, 0, 0)
  s->SendMessage("SetSpot", to);
  s->SendMessage("SetTarget", to->transform()->position());
  EXPECT_EQ(s->state, Soldier::STATE_RUN);
  ASSERT_NE(s->GetAgent(), nullptr);
  EXPECT_FLOAT_EQ(s->GetAgent()->speed, 2 * s->speed);
  EXPECT_TRUE(s->anim->IsPlaying(s->animRun));
  // No damage on the way.
  float hp = s->HP;
  s->Hit(Vector4(0, 0, 0, 50));
  EXPECT_FLOAT_EQ(s->HP, hp);
  float ran = 0;
  int frames = 0;
  while (s->state == Soldier::STATE_RUN && frames < 600) {
    Frames(1);
    ++frames;
    ran = std::max(ran, s->GetAgent()->velocity().magnitude());
  }
  EXPECT_EQ(s->state, Soldier::STATE_IDLE);
  EXPECT_NEAR(ran, 6, 0.3f);
  // 7 of the 8 units at 6 per second, then it stops within 1 of the spot.
  EXPECT_LT(frames, 90);
  Vector3 p = s->transform()->position(), goal = to->transform()->position();
  EXPECT_LT((p.x - goal.x) * (p.x - goal.x) + (p.z - goal.z) * (p.z - goal.z), 1);
  StepSeconds(2);
  p = s->transform()->position();
  EXPECT_LT(std::fabs(p.x - goal.x) + std::fabs(p.z - goal.z), 0.8f);  // it keeps to its spot
  EXPECT_TRUE(s->anim->IsPlaying(s->animIdle));
}
}  // namespace

namespace {
TEST_F(SoldierBehaviourTest, RegenerationHealsByTheSecondFasterWhileRunningSlowerWhileBusy) {
  gwtest::Own({130});  // 1 % of full HP a second (1.5 of 150), at least 1 HP
  Soldier* s = PlaceSoldier(0, 1);
  ASSERT_FLOAT_EQ(s->regenerate, 1);
  float full = s->FullHP();
  StepSeconds(1.1f);  // the first second only waits
  s->spot = nullptr;  // a run that never arrives
  s->target = Vector3(100, 0, 100);
  struct Case {
    int state;
    float seconds;
    float healed;
  };
  for (Case c : {Case{Soldier::STATE_IDLE, 3, 4.5f},
                 {Soldier::STATE_RUN, 3, 9},
                 {Soldier::STATE_RELOAD, 3, 1.5f}}) {
    s->HP = 50;
    s->state = c.state;
    s->GetAgent()->SetEnabled(false);  // held still, whatever the state says
    StepSeconds(c.seconds);
    EXPECT_NEAR(s->HP - 50, c.healed, 1.01f) << "state " << c.state;
    s->GetAgent()->SetEnabled(true);
  }
  s->state = Soldier::STATE_IDLE;
  s->HP = full - 0.5f;
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(s->HP, full);  // never above full
}

TEST_F(SoldierBehaviourTest, TheChainsawWindsDownAfterItsLastReport) {
  SoundsOn();
  Soldier* s = PlaceSoldier(10, 1);
  Gun* g = s->gun.Get();
  ASSERT_TRUE(g->chainsaw);
  g->StartCoroutine(g->Shoot());
  AudioSource* a = g->GetComponent<AudioSource>();
  ASSERT_TRUE(a->isPlaying());
  EXPECT_FLOAT_EQ(g->volume, 1.5f);
  StepSeconds(0.5f);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_NEAR(g->volume, 1.0f, 0.05f);
  EXPECT_NEAR(a->volume, 1.0f, 0.05f);
  StepSeconds(1.0f);
  EXPECT_FALSE(a->isPlaying());  // below 0.1 it stops
}

TEST_F(SoldierBehaviourTest, ADeadSoldierSinksFromFourSecondsAndIsGoneAtTen) {
  Soldier* s = PlaceSoldier(0, 1);
  StepSeconds(0.2f);
  Ref<GameObject> body(s->gameObject());
  float y = s->transform()->position().y;
  s->Die();
  EXPECT_TRUE(s->anim->IsPlaying(s->animDie));
  StepSeconds(3.9f);
  EXPECT_FLOAT_EQ(body->transform()->position().y, y);
  StepSeconds(3);
  EXPECT_NEAR(body->transform()->position().y, y - 1, 0.1f);
  StepSeconds(3.2f);
  EXPECT_FALSE(static_cast<bool>(body));
}
}  // namespace

namespace {
TEST_F(SoldierBehaviourTest, TheSoldierBesideTheSupplyBoxTakesItAndRefills) {
  Soldier* near = PlaceSoldier(5, 1);  // carries nothing
  Soldier* far = PlaceSoldier(5, 2);
  ASSERT_NE(RewardManager::instance, nullptr);
  ASSERT_TRUE(RewardManager::instance->SpawnBox(SpotAt(1)));
  StepSeconds(1.1f);
  EXPECT_FALSE(RewardManager::alive);
  EXPECT_EQ(near->grenades[0], 2);
  EXPECT_EQ(far->grenades[0], 0);
  // No box out: nothing more.
  StepSeconds(2);
  EXPECT_EQ(near->grenades[0], 2);
}
}  // namespace

namespace {
TEST_F(SoldierBehaviourTest, ARealWalkerComingOnIsShotDownAndPaysItsBounty) {
  Soldier* s = PlaceSoldier(1, 1);  // rifleman
  StepSeconds(0.5f);
  GameObject* z =
      Instantiate(*Template::LoadAsset("Zombie"), s->transform()->position() + Vector3(0, 0, 12),
                  Quaternion::identity());
  ASSERT_NE(z, nullptr);
  Ref<GameObject> walker(z);
  int cash = team->cash;
  int bounty = static_cast<int>(team->GetCashZombie());
  float hp = s->HP;
  StepSeconds(12);
  EXPECT_EQ(registry->AliveZombieNum(), 0);
  EXPECT_GE(team->cash, cash + bounty);
  EXPECT_GT(s->HP, 0.5f * hp);  // it fell before it could do much harm
}
}  // namespace

namespace {
TEST_F(SoldierBehaviourTest, ASoldierTurnsToATargetBesideOrBehindItBeforeItFires) {
  for (Vector3 side : {Vector3(8, 0, 0), Vector3(-8, 0, 0), Vector3(0.5f, 0, -8)}) {
    Soldier* s = PlaceSoldier(1, 1);
    StepSeconds(0.5f);
    Vector3 me = s->transform()->position();
    auto* e = PlaceEnemy(me + side, 1e6f);
    StepSeconds(1.5f);
    ASSERT_FALSE(e->hits.empty()) << side.x << " " << side.z;
    Vector3 f = s->transform()->forward();
    EXPECT_GT(Vector3::Dot(f, side.normalized()), 0.99f);
    registry->Remove(e->gameObject());
    DestroyImmediate(s->gameObject());
    DestroyImmediate(e->gameObject());
  }
}
}  // namespace
