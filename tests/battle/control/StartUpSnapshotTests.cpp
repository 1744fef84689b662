// The battle's start-up and the mission snapshot on the test battle: prices, limits and
// start cash by upgrade and mission, the escort, the tutorial's start, and the snapshot
// written and read back, including older and damaged snapshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/Spot.h"
#include "battle/units/APC.h"
#include "battle/units/Bulldozer.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace gwtest {
namespace {

// Tests of what start-up makes of the store. The mission, the owned upgrades and any snapshot keys
// go in before StartBattle, because start-up derives cash, prices, limits and units from them.
class StartUpTest : public BattleSceneTest {
 protected:
  // The snapshot keys are built from mIndexD, which joins mode and mission in one number: mode 1,
  // mission 3 gives 1003, while mode 0, mission 1 gives plain 1.
  void Mission(int mode, int m) {
    MissionManager::difficulty = mode;
    MissionManager::mIndex = m;
    MissionManager::mIndexD = MissionManager::MissionKey(mode, m);
  }
  static int I(const std::string& key) { return SaveWrapper::GetInt(key); }
  static float F(const std::string& key) { return SaveWrapper::GetFloat(key); }
  template <class T>
  T* Vehicle(const char* templ, Vector3 at) {
    GameObject* go = Instantiate(*Template::LoadAsset(templ), at, Quaternion::identity());
    return go->GetComponent<T>();
  }
  // Lists unit types in roster order. Slots not marked alive are gaps and are skipped before their
  // handle is used; a unit that is neither soldier nor sentry gun adds nothing.
  std::vector<int> Types() const {
    std::vector<int> out;
    for (size_t i = 0; i < team->member.size(); ++i) {
      if (!team->aliveMember[i]) continue;
      GameObject* go = team->member[i].Get();
      if (const Soldier* s = go->GetComponent<Soldier>())
        out.push_back(s->type);
      else if (const SentryGun* g = go->GetComponent<SentryGun>())
        out.push_back(g->type);
    }
    return out;
  }
};

TEST_F(StartUpTest, StartCashAndLimitsComeFromTheUpgradesAndTheMission) {
  // Cash depends on the mission as well as on the upgrades: 4 and 221 give 3500 with no debet in
  // mission 37, while in mission 1 they come to 3000 with 91, 92 and 93 added, at a debet of 2000.
  struct Case {
    int mode, mission;
    std::vector<int> owned;
    int cash, debet, team;
  } cases[] = {
      {0, 1, {}, 200, 0, 3},
      {0, 1, {4, 221, 91, 92, 93}, 3000, 2000, 3},
      {0, 37, {4, 221}, 3500, 0, 3},
      {0, 14, {221}, 12000, 0, 3},
      {0, 1, {1, 218, 91, 5, 9}, 800, 500, 32},
      {2, 1, {9}, 200, 0, 3},  // mode 2 keeps three whatever is owned
      {1, 1, {7, 8}, 200, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " cash " + std::to_string(c.cash));
    // The framework sets up only once per test, so each case renews the battle and the store by
    // hand. Otherwise upgrades owned in one row would raise the limits of the next. Ending with
    // SetUp keeps the pair balanced for the framework's own TearDown.
    TearDown();
    SetUp();
    Mission(c.mode, c.mission);
    Own(c.owned);
    StartBattle();
    EXPECT_EQ(team->cash, c.cash);
    EXPECT_EQ(team->debet, c.debet);
    EXPECT_EQ(team->maxTeamSize, c.team);
    // The roster has a fixed 128 slots whatever the team limit is, so its size says nothing about
    // how many units are placed; memberCount does.
    EXPECT_EQ(team->member.size(), 128u);
  }
}

TEST_F(StartUpTest, PricesAndSwitchesComeFromTheUpgrades) {
  Own({200, 201, 209, 217, 203, 204, 162, 163, 24, 30, 147});
  StartBattle();
  Frames(1);
  EXPECT_TRUE(team->moveSpotAvailable);
  EXPECT_EQ(team->maxTimeScaleI, 5);
  EXPECT_EQ(team->moveSpotPrice, 300);
  EXPECT_EQ(team->dronePrice, 2800);
  EXPECT_EQ(team->maxDroneNum, 2);
  EXPECT_EQ(team->spotUpgrade2Price, 1000);
  EXPECT_EQ(team->spotUpgrade3Price, 2000);
  EXPECT_FLOAT_EQ(team->zombieCashMul, 1.5f);
  EXPECT_TRUE(team->spotUpgradeProtect);
  EXPECT_EQ(team->spotUpgradeLevel, 3);
  EXPECT_FALSE(team->gameStarted);
  // The game counts as started about two seconds in; the extra 0.05 keeps the check clear of the
  // exact moment.
  StepSeconds(2.05f);
  EXPECT_TRUE(team->gameStarted);
  EXPECT_FALSE(team->dontPlayReady);
}

TEST_F(StartUpTest, TheTutorialStartsOnlyInTheFirstMissionWithNoUnitPlaced) {
  Mission(0, 0);
  StartBattle();
  StepSeconds(1.2f);
  EXPECT_EQ(team->tutorialStep, 1);
  EXPECT_TRUE(team->grenadeTutorialText->activeSelf());
  // A resumed first mission with a unit in the snapshot plays no tutorial.
  TearDown();
  SetUp();
  Mission(0, 0);
  // The smallest snapshot with a unit: the marker, a count of one and a type. The position keys
  // are left out and read as zero.
  SaveWrapper::SetInt("SaveMission0", 1);
  SaveWrapper::SetInt("MCount0", 1);
  SaveWrapper::SetInt("M0ST0", 1);
  StartBattle();
  StepSeconds(1.2f);
  EXPECT_EQ(team->tutorialStep, 0);
  EXPECT_EQ(team->memberCount, 1);
  // Nor does another mission.
  TearDown();
  SetUp();
  // The mission number is 0 here too, so it is the mode that keeps the tutorial away.
  Mission(1, 0);
  StartBattle();
  StepSeconds(1.2f);
  EXPECT_EQ(team->tutorialStep, 0);
}

TEST_F(StartUpTest, TheEscortModePlacesTheEscortUnlessTheSnapshotBroughtItBack) {
  struct Case {
    std::vector<int> saved;  // unit types in the snapshot ({0}: no snapshot)
    int escorts;
  } cases[] = {{{0}, 1}, {{18, 1}, 1}, {{1, 2}, 1}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Mission(3, 5);
    const std::string k = std::to_string(MissionManager::mIndexD);
    // The single entry {0} stands for no snapshot; longer lists are written out as one.
    if (c.saved.size() > 1) {
      SaveWrapper::SetInt("SaveMission" + k, 1);
      SaveWrapper::SetInt("MCount" + k, static_cast<int>(c.saved.size()));
      for (size_t j = 0; j < c.saved.size(); ++j) {
        SaveWrapper::SetInt("M" + k + "ST" + std::to_string(j), c.saved[j]);
        // Units return to the nearest spot, so they are saved 4 apart to keep them from competing
        // for the same one.
        SaveWrapper::SetFloat("M" + k + "SX" + std::to_string(j), 4.0f * static_cast<float>(j));
      }
    }
    StartBattle();
    int escorts = 0;
    for (int t : Types()) escorts += t == 18 ? 1 : 0;
    EXPECT_EQ(escorts, c.escorts) << c.saved.size();
    const int saved = c.saved.size() > 1 ? static_cast<int>(c.saved.size()) : 0;
    // The escort adds a member only if the snapshot lacks it: {0} gives 0 + 1 = 1, {18, 1} gives 2
    // + 0 = 2, and {1, 2} gives 2 + 1 = 3.
    EXPECT_EQ(team->memberCount, saved + (c.saved[0] == 18 ? 0 : 1));
  }
}

TEST_F(StartUpTest, TheSnapshotWritesEveryUnitSpotAndSwitchUnderItsKeys) {
  Mission(1, 3);  // key 1003
  StartBattle();
  team->maxDroneNum = 3;
  Soldier* s = PlaceSoldier(2, 0);
  s->level = 2;
  s->grenades = {3, 1, 0, 0, 0};
  GameObject* gone = PlaceUnit(1, 1);
  GameObject* turret = PlaceUnit(7, 2);
  turret->GetComponent<SentryGun>()->SetAngle(90);
  turret->GetComponent<SentryGun>()->Upgrade();
  team->RemoveMember(gone);  // a gap in the roster
  SpotAt(3)->GetComponent<Spot>()->SetUpgrade(2);
  SpotAt(3)->GetComponent<Spot>()->Protect();
  SpotAt(1)->GetComponent<Spot>()->Move(Vector3(3, 0, -9));
  team->SpawnDrone(true);
  team->cash = 1234;
  team->shieldIsActive = true;
  team->Save(1003);
  EXPECT_EQ(I("MCash1003"), 1234);
  EXPECT_EQ(I("MShieldActive1003"), 1);
  EXPECT_EQ(I("MAnyUnitActive1003"), 0);
  EXPECT_EQ(I("MCount1003"), 2);
  EXPECT_EQ(I("M1003DroneNum"), 1);
  EXPECT_EQ(I("M1003ST0"), 2);
  // The level is stored three times, under a digit from 0 to 2 followed by the unit's index.
  EXPECT_EQ(I("M1003SL00"), 2);
  EXPECT_EQ(I("M1003SL10"), 2);
  EXPECT_EQ(I("M1003SL20"), 2);
  EXPECT_EQ(I("M1003SG0"), 3);
  EXPECT_EQ(I("M1003SM0"), 1);
  EXPECT_EQ(I("M1003SD0"), 0);
  EXPECT_EQ(F("M1003SX0"), SpotAt(0)->transform()->position().x);
  EXPECT_EQ(F("M1003SZ0"), SpotAt(0)->transform()->position().z);
  // The turret was placed third but is written as unit 1: saved units are numbered without the
  // gap, in step with the count of 2.
  EXPECT_EQ(I("M1003ST1"), 7);
  EXPECT_EQ(I("M1003SU1"), 1);
  EXPECT_NEAR(F("M1003SA1"), turret->GetComponent<SentryGun>()->GetAngle(), 1e-4f);
  // Grenade counts belong to soldiers, so a gun gets no such key.
  EXPECT_FALSE(SaveWrapper::HasKey("M1003SG1"));
  EXPECT_EQ(I("M1003Spot3"), 2);
  EXPECT_EQ(I("M1003SpotP3"), 1);
  EXPECT_EQ(I("M1003SpotM1"), 1);
  EXPECT_EQ(F("M1003SpotPosZ1"), SpotAt(1)->transform()->position().z);
  // Only a moved spot has its position saved; spot 0 stays where the scene puts it.
  EXPECT_FALSE(SaveWrapper::HasKey("M1003SpotPosX0"));
  EXPECT_FALSE(SaveWrapper::HasKey("SaveMission1003")) << "the wave controller writes the marker";

  // Read back in a new battle of the same mission.
  SaveWrapper::SetInt("SaveMission1003", 1);
  SaveWrapper::SetInt("Wave1003", 1);
  StartBattle();
  team->maxDroneNum = 3;
  EXPECT_EQ(team->cash, 1234);
  EXPECT_TRUE(team->shieldIsActive);
  EXPECT_EQ(Types(), (std::vector<int>{7, 2}));  // read from the last saved unit back
  // Bringing units back must not leave one of them, or its spot, selected.
  EXPECT_EQ(team->activeMember.Get(), nullptr);
  EXPECT_EQ(team->activeSpot.Get(), nullptr);
  Soldier* back = team->GetSoldierOnSpot(SpotAt(0))->GetComponent<Soldier>();
  EXPECT_EQ(back->level, 2);
  EXPECT_EQ(back->grenades[0], 3);
  EXPECT_EQ(back->grenades[1], 1);
  SentryGun* g = team->GetSoldierOnSpot(SpotAt(2))->GetComponent<SentryGun>();
  EXPECT_TRUE(g->GetUpgrade());
  // The angle passes through the gun's rotation and the store, hence the wide tolerance.
  EXPECT_NEAR(g->GetAngle(), 90, 0.5f);
  EXPECT_EQ(SpotAt(3)->GetComponent<Spot>()->upgrade, 2);
  EXPECT_GT(SpotAt(3)->GetComponent<Spot>()->protect, 0);
  EXPECT_NEAR(SpotAt(1)->transform()->position().z, -9, 1e-4f);
}

TEST_F(StartUpTest, VehiclesAndDronesComeBackWithoutCharge) {
  Mission(0, 1);
  StartBattle();
  APC* apc = Vehicle<APC>("APC", Vector3(-20, 0, 5));
  Vehicle<Bulldozer>("Bulldozer", Vector3(-20, 0, -10));
  // The vehicles already stand in the scene, and loading only switches on those whose key is 1.
  // That is why Load is called directly, after they were created.
  SaveWrapper::SetInt("SaveMission1", 1);
  SaveWrapper::SetInt("MCash1", 700);
  SaveWrapper::SetInt("M1APC0", 1);
  SaveWrapper::SetInt("M1Bulldozer0", 0);
  SaveWrapper::SetInt("M1DroneNum", 1);
  team->Load(1);
  EXPECT_TRUE(apc->isActivated);
  EXPECT_FALSE(GameObject::FindWithTag("Bulldozer")->GetComponent<Bulldozer>()->isActivated);
  EXPECT_EQ(team->droneNum, 1);
  // Exactly the saved 700: neither the drone nor the activated vehicle was paid for again.
  EXPECT_EQ(team->cash, 700);
}

TEST_F(StartUpTest, OlderAndDamagedSnapshotsLoadWhatTheyValidlyHold) {
  Mission(0, 1);
  SaveWrapper::SetInt("SaveMission1", 1);
  // Far more units than the 128 roster slots, and below more drones than the limit; both have to
  // be cut to what the battle can hold.
  SaveWrapper::SetInt("MCount1", 100000);
  SaveWrapper::SetInt("M1DroneNum", 50);
  SaveWrapper::SetString("MCash1", "lots");  // wrongly kinded: reads as 0
  // Types -1, -2 and -3 are older forms that come back as 7, 8 and 11. Types 40 and -7 are unknown
  // and get reported in the log; they share the position (4, 0) with a valid record, which must
  // still load.
  const struct {
    int type;
    float x, z;
  } saved[] = {{-2, -4, 0}, {-3, 0, 0}, {-1, 4, 0}, {40, 4, 0}, {-7, 4, 0}, {5, 0, -4}};
  for (size_t j = 0; j < std::size(saved); ++j) {
    SaveWrapper::SetInt("M1ST" + std::to_string(j), saved[j].type);
    SaveWrapper::SetFloat("M1SX" + std::to_string(j), saved[j].x);
    SaveWrapper::SetFloat("M1SZ" + std::to_string(j), saved[j].z);
  }
  StartBattle();
  EXPECT_EQ(team->cash, 0);
  EXPECT_EQ(team->droneNum, team->maxDroneNum);
  EXPECT_TRUE(Log::Contains("unit type 40"));
  EXPECT_TRUE(Log::Contains("unit type -7"));
  // Slots 6 and on hold nothing: read as type 0 at the origin, each on the nearest spot.
  std::vector<int> types = Types();
  // Each converted type has to turn up exactly once. The filler units read from the empty slots
  // are type 0 and do not disturb these counts.
  int legacy8 = 0, legacy11 = 0, legacy7 = 0, soldiers5 = 0;
  for (int t : types) {
    legacy8 += t == 8;
    legacy11 += t == 11;
    legacy7 += t == 7;
    soldiers5 += t == 5;
  }
  EXPECT_EQ(legacy8, 1);
  EXPECT_EQ(legacy11, 1);
  EXPECT_EQ(legacy7, 1);
  EXPECT_EQ(soldiers5, 1);
  EXPECT_LE(team->memberCount, 128);
  GameObject* onFirst = team->GetSoldierOnSpot(SpotAt(0));
  ASSERT_NE(onFirst, nullptr);
  EXPECT_EQ(onFirst->GetComponent<SentryGun>()->type, 8);
}

}  // namespace
}  // namespace gwtest
