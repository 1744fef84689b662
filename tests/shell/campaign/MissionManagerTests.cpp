#include "shell/campaign/MissionManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/GameObject.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/support/GameTest.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
class MissionManagerTest : public gwtest::GameTest {
 protected:
  static void Select(int mode, int mission) {
    MissionManager::difficulty = mode;
    MissionManager::mIndex = mission;
    MissionManager::mIndexD = mission + 1000 * mode;
  }
};
}  // namespace

TEST_F(MissionManagerTest, StartsWithTheFirstUseValues) {
  EXPECT_EQ(MissionManager::difficulty, 0);
  EXPECT_EQ(MissionManager::mIndex, 12);
  EXPECT_EQ(MissionManager::mIndexD, 12);
  EXPECT_EQ(MissionManager::wave, 0);
  EXPECT_EQ(MissionManager::baseZombieHP, 50);
  EXPECT_EQ(MissionManager::GetMissionsNum(), 48);
  auto* mm = CreateGameObject("Map")->AddComponent<MissionManager>();
  EXPECT_EQ(mm->modeName[0], "tModeRegular");
  EXPECT_EQ(mm->modeName[2], "tModeChallenge");
  EXPECT_EQ(mm->modeName[4], "tMode4");
}

TEST_F(MissionManagerTest, ZombieHitPointsByModeAndWave) {
  // Mission 0 in mode 0 through its first ten waves (w = waves completed).
  Select(0, 0);
  const int regular[] = {50, 60, 75, 90, 105, 125, 140, 160, 180, 200};
  for (int w = 0; w < 10; ++w) EXPECT_EQ(MissionManager::GetZombieHP(w), regular[w]) << "w=" << w;

  struct Case {
    int mode, mission, w, hp;
  } cases[] = {
      {2, 0, 19, 5600},   // mode 2 ignores the table: 500 x 11.26
      {2, 45, 19, 5600},  // ... whatever the table says
      {1, 9, 9, 2100},    // 4.51 x (180 + 300) = 2164.8, stepped by 100
      {3, 0, 0, 600},     // modes 3 and 4 never below 600 x x
      {3, 0, 1, 840},     // 1.41 x 600 = 846, stepped by 20
      {4, 45, 0, 1100},   // 800 + 300, stepped by 50
      {0, 9, 3, 330},     // 1.84 x 180 = 331.2, stepped by 10
  };
  for (const Case& c : cases) {
    Select(c.mode, c.mission);
    EXPECT_EQ(MissionManager::GetZombieHP(c.w), c.hp)
        << "mode " << c.mode << " mission " << c.mission << " w " << c.w;
  }
}

TEST_F(MissionManagerTest, BaseHitPointsOnlyRaiseAndTheWaveIsRestored) {
  Select(0, 9);
  MissionManager::wave = 4;
  MissionManager::baseZombieHP = 100;  // below the table's 180: no effect
  EXPECT_EQ(MissionManager::GetZombieHP(0), 180);
  Select(0, 0);
  MissionManager::baseZombieHP = 180;  // an earlier mission replayed after mission 9
  EXPECT_EQ(MissionManager::GetZombieHP(0), 180);
  EXPECT_EQ(MissionManager::wave, 4);
  EXPECT_EQ(MissionManager::GetZombieHP(), 380);  // 2.16 x 180 = 388.8, stepped by 10
  // Far past any real wave the figure stays a positive int.
  EXPECT_GT(MissionManager::GetZombieHP(100000000), 0);
}

TEST_F(MissionManagerTest, WavesZombiesDogsAndDamageByMode) {
  Select(0, 0);
  EXPECT_EQ(MissionManager::MaxWaves(0), 5);
  EXPECT_EQ(MissionManager::MaxWaves(45), 25);
  EXPECT_EQ(MissionManager::GetZombieNum(0), 4);
  EXPECT_EQ(MissionManager::GetZombieDogsNum(0), 0);
  EXPECT_EQ(MissionManager::GetZombieDamage(), 10.0f);
  MissionManager::difficulty = 2;
  EXPECT_EQ(MissionManager::MaxWaves(0), 20);
  EXPECT_EQ(MissionManager::MaxWaves(45), 20);
  EXPECT_EQ(MissionManager::GetMissionsNum(2), 37);
  MissionManager::difficulty = 3;
  EXPECT_EQ(MissionManager::MaxWaves(0), 20);
  EXPECT_EQ(MissionManager::MaxWaves(45), 25);
  EXPECT_EQ(MissionManager::GetMissionsNum(3), 48);
  EXPECT_EQ(MissionManager::GetMissionsNum(4), 37);
  MissionManager::difficulty = 1;
  MissionManager::wave = 4;
  EXPECT_EQ(MissionManager::GetZombieNum(0), 10);
  EXPECT_EQ(MissionManager::GetZombieNum(40), 15);
  EXPECT_EQ(MissionManager::GetZombieDogsNum(0), 2);
  EXPECT_EQ(MissionManager::GetZombieDogsNum(36), 7);
  EXPECT_EQ(MissionManager::GetZombieDamage(), 21.0f);
}

TEST_F(MissionManagerTest, BossCountsPerWave) {
  struct Case {
    int mode, mission, wave, bosses;
  } cases[] = {
      {0, 3, 8, 1},                    // both boss waves at 8: one boss, never two
      {0, 7, 6, 1},                    // first boss wave
      {0, 7, 11, 2},                   // second boss wave
      {0, 7, 5, 0},                    // below 15, no scripted boss
      {0, 7, 12, 1},                   // the last base wave
      {0, 7, 13, 0},                   // past the base count
      {0, 7, 17, 2},                   // 5 past: 5 / 5 + 1
      {0, 7, 22, 3},                   // 10 past
      {0, 21, 15, 1},                  // multiples of 5 from 15 on
      {0, 21, 10, 0}, {0, 21, 20, 1},  // the last base wave of mission 21
      {4, 0, 1, 1},                    // mode 4: wave / 5 + 1 in every wave
      {4, 0, 5, 3},                    // ... plus one at the last base wave
      {4, 0, 10, 5},                   // 5 past the base count: 10 / 5 + 1, then + 5 / 5 + 1
  };
  for (const Case& c : cases) {
    Select(c.mode, c.mission);
    EXPECT_EQ(MissionManager::GetBossNum(c.wave), c.bosses)
        << "mode " << c.mode << " mission " << c.mission << " wave " << c.wave;
  }
}

TEST_F(MissionManagerTest, StarsByBestWave) {
  struct Case {
    int k, wave, stars;
  } cases[] = {
      {0, 9, 0},
      {0, 10, 1},
      {0, 14, 1},
      {0, 15, 2},
      {0, 19, 2},
      {0, 20, 3},
      {2000, 24, 0},
      {2000, 25, 1},  // mode 2 counts from 20 waves
      {3045, 40, 3},  // mode 3, mission 45: 25 waves
      // Keys of no known mission never earn a star and never read past a table.
      {48, 1000, 0},
      {1048, 1000, 0},
      {999, 1000, 0},
      {5000, 1000, 0},
      {-3, 1000, 0},
      {INT_MAX, INT_MAX, 0},
      {INT_MIN, 1000, 0},
  };
  MissionManager::difficulty = 1;
  for (const Case& c : cases)
    EXPECT_EQ(MissionManager::GetStars(c.k, c.wave), c.stars) << "k " << c.k << " wave " << c.wave;
  EXPECT_EQ(MissionManager::difficulty, 1);
}

TEST_F(MissionManagerTest, SpecialMissions) {
  struct Case {
    int mission, startCash, soldier, cashMul;
    bool noBonus;
  } cases[] = {
      {14, 10000, -1, 0, true}, {39, 15000, -1, 0, true}, {37, 1500, 3, 1, false},
      {0, 1000, -1, 1, false},  {12, 1000, 0, 1, false},  {13, 1000, 1, 1, false},
      {33, 1000, 4, 1, false},  {34, 1000, 6, 1, false},  {35, 1000, 2, 1, false},
  };
  for (const Case& c : cases) {
    Select(0, c.mission);
    EXPECT_EQ(MissionManager::StartCash(1000), c.startCash) << c.mission;
    EXPECT_EQ(MissionManager::GetMissionSoldier(), c.soldier) << c.mission;
    EXPECT_EQ(MissionManager::GetZombieCashMul(), c.cashMul) << c.mission;
    EXPECT_EQ(MissionManager::NoBonus(), c.noBonus) << c.mission;
  }
  Select(0, 37);
  EXPECT_EQ(MissionManager::StartCash(INT_MAX), INT_MAX);  // saturated, not wrapped
  for (int i : {16, 17, 18}) {
    Select(1, i);
    EXPECT_TRUE(MissionManager::OneEnemyType());
  }
  Select(0, 15);
  EXPECT_FALSE(MissionManager::OneEnemyType());
  EXPECT_EQ(MissionManager::GetEnemyType(), 7);
  EXPECT_EQ(MissionManager::GetEnemyMinType(), 1);
  EXPECT_TRUE(MissionManager::IsChallenge(39));
  EXPECT_FALSE(MissionManager::IsChallenge(15));
  EXPECT_FALSE(MissionManager::IsChallenge(40));
}

TEST_F(MissionManagerTest, BirdsInBattleAndBriefing) {
  struct Case {
    int mode, mission, arg, birds;
  } cases[] = {
      {0, 5, 10, 1},  // the briefing of the sixth mission lists birds
      {0, 5, 5, 0},   // ... while its battle spawns none
      {0, 6, 6, 1},   {0, 4, 10, 0},  {0, 20, 20, 0}, {1, 0, 0, 1},
      {1, 16, 16, 0}, {1, 33, 33, 0}, {0, 33, 33, 0},
  };
  for (const Case& c : cases) {
    Select(c.mode, c.mission);
    EXPECT_EQ(MissionManager::GetBirdsNum(c.arg), c.birds)
        << "mode " << c.mode << " mission " << c.mission << " arg " << c.arg;
  }
}

TEST_F(MissionManagerTest, CameraClampByArea) {
  struct Case {
    int mission;
    float zoom;
    Vector3 in, out;
  } cases[] = {
      {0, 15, {100, 5, -100}, {12, 5, -11}},  // area 0, not zoomed in
      {0, 9, {100, 5, -100}, {14, 5, -17}},   // z' = 6 widens: x to 12 + 2, z to -11 - 6
      {0, 9, {-100, 5, 100}, {-7, 5, 17}},    // x to 2 - 9, z to 11 + 6
      {20, 20, {5, 1, 0}, {5, 1, 0}},         // area 0 through the copy rule; inside
      {15, 15, {-100, 0, 100}, {2, 0, 13}},   // mission 15 uses area 2
      {10, 15, {3, 0, 0}, {3, 0, 12.5f}},     // area 10
      {12, 30, {20, 0, 0}, {15, 0, -13}},     // zoomed out: no widening
  };
  for (const Case& c : cases) {
    Select(0, c.mission);
    GameObject* rig = CreateGameObject("Rig");
    rig->transform()->SetPosition(c.in);
    MissionManager::ClampCamera(rig->transform(), c.zoom);
    Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.x, c.out.x) << "mission " << c.mission;
    EXPECT_FLOAT_EQ(p.y, c.out.y) << "mission " << c.mission;
    EXPECT_FLOAT_EQ(p.z, c.out.z) << "mission " << c.mission;
  }
  MissionManager::ClampCamera(nullptr, 0);  // no rig: nothing to do
}

TEST_F(MissionManagerTest, AMissionOutsideTheCatalogueReadsAsEmpty) {
  Select(0, 99);
  EXPECT_EQ(MissionManager::MaxWaves(99), 0);
  EXPECT_EQ(MissionManager::MaxWaves(-1), 0);
  EXPECT_EQ(MissionManager::GetEnemyType(), 0);
  EXPECT_EQ(MissionManager::GetZombieNum(48), 0);
  EXPECT_EQ(MissionManager::CameraArea(), 0);
  EXPECT_FALSE(MissionManager::HasPrev(48));
  EXPECT_FALSE(MissionManager::IsPlayable(48));
  EXPECT_EQ(MissionManager::GetZombieHP(0), 50);  // the base hit points alone
}

TEST_F(MissionManagerTest, PerModeFiguresAndPrerequisitesFromTheStore) {
  SaveWrapper::SetInt("Mission0", 800);
  SaveWrapper::SetInt("WaveMax0", 20);  // 3 stars
  SaveWrapper::SetInt("Mission20", 1200);
  SaveWrapper::SetInt("WaveMax20", 18);  // 9 base waves: above 9 + 4, not above 9 + 9: 1 star
  SaveWrapper::SetInt("WaveMax47", 30);  // a best wave without a finished mission still counts
  SaveWrapper::SetInt("Mission1000", 5);
  EXPECT_EQ(MissionManager::GetFinishedMissionsNum(0), 2);
  EXPECT_EQ(MissionManager::GetTotalScore(0), 2000);
  EXPECT_EQ(MissionManager::GetStarsNum(0), 3 + 1 + 3);
  EXPECT_EQ(MissionManager::GetFinishedMissionsNum(1), 1);
  EXPECT_EQ(MissionManager::GetStarsNum(1), 0);

  SaveWrapper::SetInt("Mission1", INT_MAX);
  SaveWrapper::SetInt("Mission2", INT_MAX);
  EXPECT_EQ(MissionManager::GetTotalScore(0), INT_MAX);  // summed in 64 bits, saturated

  EXPECT_FALSE(MissionManager::HasPrev(0));
  EXPECT_TRUE(MissionManager::IsPlayable(0));
  EXPECT_TRUE(MissionManager::HasPrev(2));
  EXPECT_EQ(MissionManager::GetPrevIndex(2), 20);
  EXPECT_TRUE(MissionManager::IsPrevFinished(2));
  EXPECT_TRUE(MissionManager::IsPlayable(2));
  MissionManager::difficulty = 1;  // mission 20 not finished in mode 1
  EXPECT_FALSE(MissionManager::IsPrevFinished(2));
  EXPECT_FALSE(MissionManager::IsPlayable(2));
  EXPECT_TRUE(MissionManager::IsPlayable(1));  // mission 0 of mode 1 is finished (key 1000)
}

TEST_F(MissionManagerTest, LastWaveAsksTheBattle) {
  EXPECT_FALSE(MissionManager::LastWave());
  MissionManager::maxWaveReader = [] { return 12; };
  MissionManager::wave = 10;
  EXPECT_FALSE(MissionManager::LastWave());
  MissionManager::wave = 11;
  EXPECT_TRUE(MissionManager::LastWave());
}
