/*
 * Drives the spawn areas and the reward box of a started battle by stepping game time, then reads
 * what came of it. Tests on a spawn area write its counters and timers directly, place a soldier
 * because nothing is released without one, and look at the registry's lists and the amount left.
 * The reward tests work on the static state of RewardManager, which outlives a single box and has
 * to be cleared with the scene. Timers are random within a range, so the checks use bounds or
 * waits longer than the longest draw.
 */
#include "battle/control/Spawner.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/control/RewardManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

class SpawnerTest : public gwtest::BattleSceneTest {
 protected:
  Spawner* Area(int n) {
    GameObject* go = GameObject::Find("Spawners/spawner" + std::to_string(n));
    return go ? go->GetComponent<Spawner>() : nullptr;
  }
  // Objects already marked for destruction still stand in the world list until they are removed,
  // so they are left out. The name has to match exactly.
  static int Count(const char* name) {
    int n = 0;
    for (GameObject* g : World::Objects())
      if (g && g->name == name && !g->IsDestroying()) ++n;
    return n;
  }
};

TEST_F(SpawnerTest, ReleasesOneWalkerEveryThreeToFiveSecondsInsideTheBox) {
  StartBattle();
  Spawner* area = Area(1);
  ASSERT_NE(area, nullptr);
  PlaceSoldier(0, 0);
  area->amount = 6;
  const Vector3 c = area->transform()->position();
  std::vector<float> times;
  // By slot and generation, not address: a new walker may take the memory of an object
  // removed meanwhile (an effect copy going by itself).
  std::set<std::pair<uint32_t, uint32_t>> seen;
  // Six releases at most 5 seconds apart need about 30 seconds. The bound of 2400 frames ends the
  // loop if the area stalls, and the size check below then reports it.
  for (int i = 0; i < 60 * 40 && times.size() < 6; ++i) {
    Frames(1);
    for (const auto& e : registry->enemy) {
      GameObject* z = e.Get();
      if (!z || !seen.insert({z->InstanceId(), z->Generation()}).second) continue;
      times.push_back(Time::time());
      // Where it was released: a walker registers in its first frame, before it moves.
      Vector3 p = z->transform()->position();
      // dx and dz are half extents measured from the area's centre, so the box is 2 * dx wide.
      EXPECT_LE(std::fabs(p.x - c.x), area->dx + 0.01f);
      EXPECT_LE(std::fabs(p.z - c.z), area->dz + 0.01f);
    }
  }
  ASSERT_EQ(times.size(), 6u);
  for (size_t i = 1; i < times.size(); ++i) {
    // The tenth of a second of slack on each side of 3 and 5 covers releases being noticed only at
    // the end of a frame.
    float gap = times[i] - times[i - 1];
    EXPECT_GE(gap, 2.9f);
    EXPECT_LE(gap, 5.1f);
  }
  StepSeconds(0.1f);
  EXPECT_EQ(area->amount, 0);
}

TEST_F(SpawnerTest, SkipsWhileTheRegistryIsFullOrNobodyIsPlaced) {
  StartBattle();
  Spawner* area = Area(1);
  area->amount = 3;
  // Longer than two of the longest waits, so at least two releases fall due and are skipped
  // without using up the amount.
  StepSeconds(12);  // no units placed: nothing comes
  EXPECT_EQ(registry->AliveZombieNum(), 0);
  EXPECT_EQ(area->amount, 3);
  PlaceSoldier(0, 0);
  for (int i = 0; i < 35; ++i) PlaceEnemy(Vector3(40, 0, static_cast<float>(i)));
  StepSeconds(12);
  EXPECT_EQ(area->amount, 3);
  EXPECT_EQ(registry->AliveZombieNum(), 35);
  registry->Remove(registry->enemy.back().Get());
  // With 34 left, the next attempt comes within 5 seconds and fills the registry to 35 again. A
  // second attempt inside these 6 seconds is therefore refused, and the amount drops by exactly
  // one, from 3 to 2.
  StepSeconds(6);
  EXPECT_EQ(area->amount, 2);
}

TEST_F(SpawnerTest, BirdAndDogAttemptsComeInTheirWindows) {
  StartBattle();
  Spawner* area = Area(1);
  EXPECT_GE(area->timeBird, 10);
  EXPECT_LT(area->timeBird, 50);
  EXPECT_GE(area->timeDog, 5);
  EXPECT_LT(area->timeDog, 10);
  EXPECT_EQ(area->time >= 3 && area->time <= 5, true);

  // Birds and dogs come only while walkers are still to come. The soldier stands by
  // without shooting or taking hits, so nothing leaves the lists.
  PlaceSoldier(0, 0)->SetEnabled(false);
  // Set after the start, so only code that reads the mission index during play sees 21.
  MissionManager::mIndex = 21;
  registry->dogMax = 3;
  area->amount = 0;
  area->birdsAmount = 5;
  area->dogsAmount = 5;
  // Outlasts the longest first waits, 50 seconds for birds and 10 for dogs, so the zero counts
  // come from the empty amount and not from a short run.
  StepSeconds(60);
  EXPECT_EQ(Count("Raven"), 0);
  EXPECT_EQ(Count("ZombieDog"), 0);
  area->amount = 1000;
  area->timeMin = area->timeMax = 1000;  // no walkers in the way
  // The running wait was drawn from the old range; without a new draw a walker could still come
  // within 5 seconds.
  area->ResetTime();
  StepSeconds(70);
  EXPECT_EQ(registry->bird.size(), 3u);  // the cap
  EXPECT_EQ(registry->dog.size(), 3u);
  EXPECT_EQ(area->birdsAmount, 5);  // switches, never counted down
  EXPECT_EQ(area->dogsAmount, 5);
}

TEST_F(SpawnerTest, MonstersComeOnTheDogTimerWithinTheDogCap) {
  StartBattle();
  Spawner* area = Area(1);
  area->monsterPrefab = {Template::LoadAsset("ZombieMonster")};
  PlaceSoldier(0, 0)->SetEnabled(false);
  registry->dogMax = 4;
  area->amount = 1000;
  area->timeMin = area->timeMax = 1000;
  area->ResetTime();
  area->dogsAmount = 1;
  StepSeconds(90);
  // Monsters and dogs share this list and its cap. How the four places are split is not fixed, so
  // only one of each is required.
  EXPECT_EQ(registry->dog.size(), 4u);
  EXPECT_GE(Count("ZombieMonster"), 1);
  EXPECT_GE(Count("ZombieDog"), 1);
}

class RewardBoxTest : public gwtest::BattleSceneTest {};

TEST_F(RewardBoxTest, FirstDropAtTwoMinutesOnAFreeSpotThenByUpgrade) {
  StartBattle();
  GameObject* occupied = PlaceSoldier(0, 0)->gameObject();
  (void)occupied;
  // 119 and then 3 more seconds bracket the two-minute mark from both sides.
  StepSeconds(119);
  EXPECT_FALSE(RewardManager::alive);
  StepSeconds(3);
  ASSERT_TRUE(RewardManager::alive);
  const Vector3 spot0 = SpotAt(0)->transform()->position();
  EXPECT_NE(RewardManager::myPos, spot0);  // never on a spot a soldier stands on
  bool onSpot = false;
  for (GameObject* s : Spots()) onSpot |= s->transform()->position() == RewardManager::myPos;
  EXPECT_TRUE(onSpot);

  // Found: the first soldier takes it, the second finds nothing.
  EXPECT_TRUE(RewardManager::Found());
  EXPECT_FALSE(RewardManager::Found());
  // A box that was taken is moved aside to x = 200, not destroyed, so the instance stays usable
  // for the next drop.
  EXPECT_FLOAT_EQ(RewardManager::instance->transform()->position().x, 200);
  struct Case {
    std::vector<int> owned;
    float wait;
  } cases[] = {{{}, 240}, {{71}, 180}, {{72}, 120}, {{71, 72}, 120}};
  // Upgrade 72 outweighs 71: owning both still gives 120 seconds. The keys are deleted first
  // because the store carries over from case to case, and alive is set by hand to avoid waiting
  // for a real drop.
  for (const Case& c : cases) {
    for (int u : {71, 72}) SaveWrapper::DeleteKey("Upgrade" + std::to_string(u));
    for (int u : c.owned) SaveWrapper::SetInt("Upgrade" + std::to_string(u), 1);
    RewardManager::alive = true;
    float now = Time::time();
    ASSERT_TRUE(RewardManager::Found());
    // The field holds the game time of the next drop, not the seconds remaining.
    EXPECT_FLOAT_EQ(RewardManager::instance->time, now + c.wait);
  }
}

TEST_F(RewardBoxTest, WaitsWhileTheRecruitMenuIsOpen) {
  StartBattle();
  RewardManager* box = RewardManager::instance;
  ASSERT_NE(box, nullptr);
  GameObject* menu = CreateGameObject("spawnMenuButtons");
  team->spawnMenuButtons = menu;
  // A refusal because of the menu also puts the next try one second ahead. Hiding the menu is
  // enough to lift it; the object need not be destroyed.
  EXPECT_FALSE(box->SpawnBox(SpotAt(1)));
  EXPECT_FLOAT_EQ(box->time, Time::time() + 1);
  menu->SetActive(false);
  EXPECT_TRUE(box->SpawnBox(SpotAt(1)));
  EXPECT_FALSE(box->SpawnBox(SpotAt(2)));  // one box at a time
  EXPECT_EQ(RewardManager::myPos, SpotAt(1)->transform()->position());
}

TEST_F(RewardBoxTest, ABattleWithoutABoxHandsOutNothingFromTheLastOne) {
  StartBattle();
  ASSERT_TRUE(RewardManager::instance->SpawnBox(SpotAt(1)));
  ASSERT_TRUE(RewardManager::alive);
  // The statics would otherwise carry the box over into a scene that has none, and Found() would
  // hand out a reward there.
  SceneManager::LoadScene("start");
  Frames(1);
  EXPECT_EQ(RewardManager::instance, nullptr);
  EXPECT_FALSE(RewardManager::alive);
  EXPECT_EQ(RewardManager::myPos, Vector3::zero());
  EXPECT_FALSE(RewardManager::Found());
}

}  // namespace
