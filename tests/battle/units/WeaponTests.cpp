/*
 * Checks guns, grenades, missiles and bullets in a running battle by making them from templates or
 * bare components and reading the messages that recording enemies receive. Damage, range and
 * magazine size are looked up right after making, before a frame has run, so owned upgrades must
 * be set by then. Projectiles are instead given a target or a speed and stepped until they burst.
 * In a recorded hit, w holds the damage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/units/Bullet.h"
#include "battle/units/Grenade.h"
#include "battle/units/Gun.h"
#include "battle/units/Missile.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;
using gwtest::Own;

namespace {

class WeaponTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    StartBattle();
  }
  // Runs no frame, so a test sees the weapon as it is at creation. Gives null if the template or
  // the component is absent.
  template <class C>
  static C* Make(const char* name, Vector3 at = Vector3()) {
    auto t = Template::LoadAsset(name);
    GameObject* go = t ? Instantiate(*t, at, Quaternion::identity()) : nullptr;
    return go ? go->GetComponent<C>() : nullptr;
  }
};

TEST_F(WeaponTest, GunSetUpAppliesTheUpgradesOwnedWhenTheWeaponIsMade) {
  struct Case {
    std::vector<int> owned;
    const char* gun;
    float damage;  // before the template's own damage is applied: a factor
    float range;
    int rounds;
  };
  // Rifle: damage 132, range 15, 10 rounds. Chainsaw: range 2.2 (3 with 20).
  for (const Case& c :
       {Case{{}, "Rifle", 132, 15, 10}, Case{{51, 61, 225}, "Rifle", 145.2f, 16, 11},
        Case{{161, 64, 227}, "Rifle", 264, 19, 13}, Case{{}, "Chainsaw", 300, 2.2f, 0},
        Case{{20, 64}, "Chainsaw", 300, 3, 0}, Case{{64}, "Cleaver", 675, 2.5f, 0},
        Case{{64}, "HeroChainsaw", 300, 4, 0}}) {
    // One scene serves the whole loop, so the upgrades of earlier rows have to be erased. An id
    // used in a new row must be added here too, or it could carry over into the rows after it.
    for (int id : {51, 61, 225, 161, 64, 227, 20})
      SaveWrapper::DeleteKey("Upgrade" + std::to_string(id));
    Own(c.owned);
    Gun* g = Make<Gun>(c.gun);
    ASSERT_NE(g, nullptr) << c.gun;
    // The second row's 145.2 is 132 x 1.1 and the third row's 264 is 132 x 2. Owning 64 adds
    // nothing in the chainsaw row: its range of 3 comes from 20.
    EXPECT_FLOAT_EQ(g->damage, c.damage) << c.gun;
    EXPECT_FLOAT_EQ(g->range, c.range) << c.gun;
    EXPECT_EQ(g->maxRounds, c.rounds) << c.gun;
    EXPECT_EQ(g->rounds, c.rounds) << c.gun;
  }
}

TEST_F(WeaponTest, TheReportSpendsOneCartridgeAndHidesTheShownRound) {
  Gun* g = Make<Gun>("Launcher");
  ASSERT_NE(g, nullptr);
  GameObject* round = g->missileFake.object.Get();
  ASSERT_NE(round, nullptr);
  // StartCoroutine runs the routine at once up to its first yield, which is why the count can be
  // checked without a frame in between.
  g->StartCoroutine(g->Shoot());
  EXPECT_EQ(g->rounds, 0);
  EXPECT_FALSE(round->activeSelf());
  g->StartCoroutine(g->Shoot());
  EXPECT_EQ(g->rounds, 0);  // never below 0
  // The shown round comes back with time, 2.1 s being enough, while the cartridge count is checked
  // after Reload.
  StepSeconds(2.1f);
  EXPECT_TRUE(round->activeSelf());
  g->Reload();
  EXPECT_EQ(g->rounds, 1);
}

TEST_F(WeaponTest, ThrowableDamageByKindUpgradeAndLevel) {
  EXPECT_EQ(Grenade::GetDamage(1), 200);
  EXPECT_EQ(Grenade::GetDamage(2), 300);
  EXPECT_EQ(Grenade::GetDamage(3), 30);
  EXPECT_EQ(Grenade::GetDamage(5), 500);
  EXPECT_EQ(Grenade::GetDamage(4), 10);
  Own({36, 122, 49});
  EXPECT_EQ(Grenade::GetDamage(1), 700);
  EXPECT_EQ(Grenade::GetDamage(2), 800);
  EXPECT_EQ(Grenade::GetDamage(5), 1500);
  // The second argument is the level: 700 x 1.5 = 1050, which the commander then doubles to 2100.
  EXPECT_EQ(Grenade::GetDamage(1, 2), 1050);
  PlaceSoldier(25, 0);  // an explosives commander doubles it
  EXPECT_EQ(Grenade::GetDamage(1, 2), 2100);
  // An airstrike bomb keeps the damage of its creation.
  Grenade* bomb = Make<Grenade>("AirstrikeBomb");
  EXPECT_FLOAT_EQ(bomb->damage, 1500);
}

TEST_F(WeaponTest, AThrownGrenadeFliesItsArcAndBurstsAtItsEndPoint) {
  auto* near = PlaceEnemy(Vector3(14, 0, 2), 1000, "near");
  auto* far = PlaceEnemy(Vector3(14, 0, 9), 1000, "far");
  Grenade* g = Make<Grenade>("HandGrenade", Vector3(0, 1, 0));
  ASSERT_NE(g, nullptr);
  g->SendMessage("SetTarget", Vector3(14, 1, 0));
  g->SendMessage("SetLevel", 0);
  g->SendMessage("SetMonsterScript", team->gameObject());
  EXPECT_FLOAT_EQ(g->flyTime, 2);
  EXPECT_NEAR(g->height, 14.0f / 6, 1e-5f);
  float peak = 0;
  GameObject* go = g->gameObject();
  Ref<GameObject> thrown(go);
  // 119 frames at 60 a second end at 1.98 s, just before the flight time of 2 s, so nothing may
  // have burst yet.
  for (int i = 0; i < 119; ++i) {
    Frames(1);
    peak = std::max(peak, go->transform()->position().y);
  }
  EXPECT_NEAR(peak, 1 + 14.0f / 6, 0.01f);
  EXPECT_TRUE(near->got.empty());
  Frames(2);  // the first frame after 2 s
  ASSERT_EQ(near->got.size(), 1u);
  EXPECT_FLOAT_EQ(near->hits[0].w, -200);  // a blast
  EXPECT_NEAR(near->hits[0].x, 14, 0.2f);
  EXPECT_TRUE(far->got.empty());
  Frames(1);
  EXPECT_FALSE(static_cast<bool>(thrown));
}

TEST_F(WeaponTest, AFreezeGrenadeFreezesForItsDamageAndDealsNone) {
  auto* e = PlaceEnemy(Vector3(3, 0, 0));
  Grenade* g = Make<Grenade>("FreezeGrenade", Vector3(0, 1, 0));
  g->SendMessage("SetTarget", Vector3(3, 0, 0));
  g->SendMessage("SetMonsterScript", team->gameObject());
  StepSeconds(1);
  EXPECT_EQ(e->got, (std::vector<std::string>{"HitFreeze"}));
  EXPECT_FLOAT_EQ(e->hp, 100);
}

TEST_F(WeaponTest, AMissileBurstsOnTheFirstFrameItPassesItsTarget) {
  auto* e = PlaceEnemy(Vector3(0, 1, 20), 1000);
  Missile* m = Make<Missile>("LauncherRound", Vector3(0, 1, 0));
  ASSERT_NE(m, nullptr);
  // Knocked off its line after aiming: it passes 6.7 from its target.
  m->SetData(Vector3(0.5f, 1, 10), registry, 300);
  // On the line x = z the point nearest to (0.5, 10) is (5.25, 5.25), 4.75 x 1.414 = 6.7 away.
  // Beyond it the distance grows again, and that is where the missile must burst.
  m->vspeed = Vector3(1, 0, 1).normalized() * m->speed;
  int frames = 0;
  // The cap turns a missile that never bursts into a failure instead of an endless loop.
  while (!m->dead && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(m->dead);
  Vector3 p = m->transform()->position();
  EXPECT_NEAR(p.x, 5.25f, 0.5f);
  EXPECT_NEAR(p.z, 5.25f, 0.5f);
  EXPECT_TRUE(e->got.empty());  // 10 away from the burst, out of its reach of 4
  Missile* hit = Make<Missile>("LauncherRound", Vector3(0, 1, 15));
  hit->SetData(Vector3(0, 1, 20), registry, 300);
  StepSeconds(0.5f);
  ASSERT_EQ(e->got.size(), 1u);
  EXPECT_FLOAT_EQ(e->hits[0].w, 300);
}

}  // namespace

namespace {
TEST_F(WeaponTest, ABulletHitsWhatItEntersAndATimedGrenadeBurstsOnItsFuse) {
  auto target = [&](const char* tag, Vector3 at) {
    GameObject* go = CreateGameObject("target");
    go->tag = tag;
    go->transform()->localPosition = at;
    go->AddComponent<BoxCollider>();
    return go->AddComponent<gwtest::RecordingEnemy>();
  };
  auto* shooter = target("Player", Vector3(0, 1, 0));
  auto* e = target("Enemy", Vector3(0, 1, 5));
  GameObject* b = CreateGameObject("bullet");
  b->transform()->localPosition = Vector3(0, 1, 0);
  auto* bullet = b->AddComponent<Bullet>();
  bullet->speed = 20;
  bullet->damage = 30;
  bullet->push = 2;
  bullet->SetParent(shooter->gameObject());
  Ref<GameObject> flying(b);
  // At speed 20 the 5 units take about 0.25 s. The bullet starts inside its shooter's collider, so
  // SetParent has to come before the first frame.
  StepSeconds(0.5f);
  EXPECT_TRUE(shooter->got.empty());  // never its own shooter
  ASSERT_EQ(e->hits.size(), 1u);
  EXPECT_EQ(e->hits[0], Vector4(0, 0, 2, 30));
  EXPECT_FALSE(static_cast<bool>(flying));

  e->hits.clear();
  GameObject* g = CreateGameObject("grenade");
  g->transform()->localPosition = Vector3(0, 1, 1);
  g->transform()->SetEulerAngles(Vector3(0, 90, 0));  // thrown sideways, away from the target
  auto* fuse = g->AddComponent<Bullet>();
  fuse->grenade = true;
  fuse->speed = 0;
  fuse->delay = 0.5f;
  fuse->damage = 100;
  StepSeconds(0.4f);
  EXPECT_TRUE(e->hits.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(e->hits.size(), 1u);  // 4 away: a = 3
  EXPECT_NEAR(e->hits[0].w, 100.0f / 3, 1e-4f);
  // The push points from the burst to the target, +z, although the grenade itself faces +x.
  EXPECT_NEAR(e->hits[0].z, 1.0f / 3, 1e-4f);
}
}  // namespace

namespace {
TEST_F(WeaponTest, EachReportFlashesAtEveryMuzzleForAMoment) {
  Gun* g = Make<Gun>("DualPistols");
  ASSERT_NE(g, nullptr);
  auto flashes = [] {
    int n = 0;
    // Flashes already marked for destruction are left out, as they can still be in the object
    // list.
    for (GameObject* o : World::Objects()) n += o->name == "MuzzleFlash" && !o->IsDestroying();
    return n;
  };
  g->StartCoroutine(g->Shoot());
  EXPECT_EQ(flashes(), 2);
  StepSeconds(0.2f);
  EXPECT_EQ(flashes(), 0);
}
}  // namespace
