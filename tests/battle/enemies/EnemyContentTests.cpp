// The enemy content of data/: every template the enemies and spawn areas copy loads and
// starts without an error line, and the clips the code plays are there.
#include <gtest/gtest.h>

#include "battle/enemies/ZombieBasicBehavior.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class EnemyContentTest : public gwtest::BattleSceneTest {};

TEST_F(EnemyContentTest, EveryEnemyTemplateLoadsAndRunsCleanly) {
  StartBattle();
  const char* names[] = {"Zombie",   "ZombieDog",    "ZombieMonster", "ZombieMonsterBrute",
                         "Raven",    "ZombieMeat",   "Blood",         "IceBlood",
                         "Feathers", "IceExplosion", "Fire",          "Explosion",
                         "Spot",     "SpawnArea",    "RewardBox",     "ZombieSounds"};
  // Drops the lines logged while the battle was starting, so the check at the end sees only what
  // the templates and walkers cause.
  Log::ClearCaptured();
  float x = -20;
  for (const char* n : names) {
    auto t = Template::LoadAsset(n);
    ASSERT_TRUE(t) << n;
    Instantiate(*t, Vector3(x += 2.5f, 0, 10), Quaternion::identity());
  }
  // Every kind of walker body and both bosses come up among enough walkers.
  MissionManager::mIndex = 21;
  ZombieBasicBehavior::createBoss = 2;
  MissionManager::wave = 20;
  // Three rows of 20 walkers: i = 45 stands at x = -20 + 5 * 2 = -10 and z = 13 + 2 = 15, the row
  // number being an integer division.
  for (int i = 0; i < 60; ++i)
    Instantiate(*Template::LoadAsset("Zombie"), Vector3(-20.0f + i % 20 * 2, 0, 13.0f + i / 20),
                Quaternion::identity());
  // Errors may come from a first update as well as from loading, so the crowd runs for a while
  // before the log is read.
  StepSeconds(2);
  for (const auto& line : Log::Captured()) EXPECT_FALSE(line.level == LogLevel::Error) << line.text;
}

TEST_F(EnemyContentTest, WalkerBodiesHoldEveryClipTheWalkerPlays) {
  const char* bodies[] = {"ZombieBody0",        "ZombieBody1",        "ZombieBody2",
                          "ZombieBossBody0",    "ZombieBossBody1",    "ZombieKamikazeBody",
                          "ZombieSpitterBody0", "ZombieSpitterBody1", "ZombiePoliceBody"};
  const char* clips[] = {"idle",         "shamble", "walk",     "crawl",      "run",  "zombieRun",
                         "beginToCrawl", "standUp", "fallBack", "fallToFace", "hit1", "hit2",
                         "attack1",      "attack2", "eat1",     "eat2"};
  for (const char* b : bodies) {
    GameObject* go = Instantiate(*Template::LoadAsset(b), Vector3(), Quaternion::identity());
    // The true also finds an Animation on an inactive child.
    auto* a = go->GetComponentInChildren<Animation>(true);
    ASSERT_NE(a, nullptr) << b;
    // Looking up a clip by name gives null when it is missing; the message then names the body and
    // the clip.
    for (const char* c : clips) EXPECT_NE((*a)[c], nullptr) << b << " " << c;
    EXPECT_NE(go->transform()->Find("shadow"), nullptr) << b;
    // The fall has to last longer than 0.9 * 0.7 = 0.63 s, a limit tied to the sinking of the
    // body.
    EXPECT_GT((*a)["fallBack"]->length(), 0.9f * 0.7f) << "the body sinks after its fall";
  }
}

}  // namespace
