// The 48 battle scenes "mission1" to "mission48": each holds what the battle relies on
// (the controller's rig, ten spawn areas, the supply box, the zombie templates, the ground,
// 6 to 12 spots on one navigation mesh, every spot in the camera's reach) and plays a
// minute of a scripted defence on its real navigation mesh without an error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "battle/control/RewardManager.h"
#include "battle/control/Spawner.h"
#include "battle/control/SpawnerData.h"
#include "battle/control/Spot.h"
#include "battle/control/WaveManager.h"
#include "battle/units/Commander.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

constexpr int kMissions = 48;

class MissionSceneTest : public gwtest::BattleSceneTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Screen::SetSize(1280, 720);
  }
  // Loads the battle scene of mission index i (0-47) in mode 0 and runs its first frame.
  void Load(int i) {
    MissionManager::difficulty = 0;
    MissionManager::mIndex = i;
    MissionManager::mIndexD = i;
    Log::ClearCaptured();
    SceneManager::LoadScene("mission" + std::to_string(i + 1));
    Frames(1);
    team = TeamManager::instance;
    registry = MonsterScript::instance;
  }
  static std::string Errors() {
    std::string out;
    for (const auto& l : Log::Captured())
      if (l.level == LogLevel::Error) out += l.text + "\n";
    return out;
  }
  static Spawner* Area(int n) {
    GameObject* g = GameObject::Find("Spawners/spawner" + std::to_string(n));
    return g ? g->GetComponent<Spawner>() : nullptr;
  }
};

std::string Name(const testing::TestParamInfo<int>& p) {
  return "mission" + std::to_string(p.param + 1);
}

TEST_P(MissionSceneTest, HoldsWhatTheBattleReliesOn) {
  int i = GetParam();
  ASSERT_TRUE(SceneManager::SceneExists("mission" + std::to_string(i + 1)));
  Load(i);
  EXPECT_EQ(Errors(), "");
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->gameObject()->name, "Team");
  EXPECT_NE(team->GetComponent<Commander>(), nullptr);
  EXPECT_NE(registry, nullptr);
  ASSERT_NE(team->scripts.Get(), nullptr) << "the wave controller's rig";
  EXPECT_NE(team->scripts->GetComponent<WaveManager>(), nullptr);
  for (GameObject* g : World::Objects()) {
    auto* t = g ? g->GetComponent<TeamManager>() : nullptr;
    if (t) {
      EXPECT_FALSE(t->availableAll) << g->name;
    }
  }
  for (int n = 1; n <= 10; ++n) EXPECT_NE(Area(n), nullptr) << "spawner" << n;
  GameObject* box = GameObject::Find("RewardBox");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->GetComponent<RewardManager>(), nullptr);
  GameObject* scripts = GameObject::Find("Player/Scripts");
  ASSERT_NE(scripts, nullptr);
  ASSERT_NE(scripts->GetComponent<SpawnerData>(), nullptr);
  EXPECT_FALSE(scripts->GetComponent<SpawnerData>()->prefab.empty());
  GameObject* ground = GameObject::Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(ground->GetComponent<NavMeshGeometry>(), nullptr);
  auto spots = Spots();
  EXPECT_GE(spots.size(), 6u);
  EXPECT_LE(spots.size(), 12u);
  for (GameObject* s : spots) EXPECT_NE(s->GetComponent<Spot>(), nullptr) << s->name;
}

TEST_P(MissionSceneTest, EverySpotIsOnTheMeshReachableAndInTheCamerasReach) {
  int i = GetParam();
  Load(i);
  ASSERT_TRUE(NavMesh::Build());
  auto spots = Spots();
  ASSERT_FALSE(spots.empty());
  for (GameObject* s : spots) {
    NavMeshHit hit;
    Vector3 p = s->transform()->position();
    ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 0.5f)) << s->name << " is off the mesh";
    EXPECT_LT(std::fabs(hit.position.y - p.y), 0.3f) << s->name;
  }
  for (GameObject* a : spots)
    for (GameObject* b : spots) {
      if (a == b) continue;
      NavMeshPath path;
      Vector3 to = b->transform()->position();
      ASSERT_TRUE(NavMesh::CalculatePath(a->transform()->position(), to, path));
      ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete) << a->name << " to " << b->name;
      Vector3 end = path.corners.back();
      EXPECT_LT(Vector2(end.x - to.x, end.z - to.z).magnitude(), 0.5f)
          << a->name << " to " << b->name;
    }
  // Walkers from every spawn area find their way to the spots.
  for (int n = 1; n <= 10; ++n) {
    Spawner* area = Area(n);
    ASSERT_NE(area, nullptr);
    NavMeshPath path;
    Vector3 from = area->transform()->position();
    ASSERT_TRUE(NavMesh::CalculatePath(from, spots.front()->transform()->position(), path))
        << "spawner" << n << " is off the mesh";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "spawner" << n;
  }
  // Each spot can be brought into the middle part of the screen at the starting zoom: the
  // rig put where it would look at the spot, then clamped to the mission's camera area.
  Camera* cam = team->cam.Get();
  ASSERT_NE(cam, nullptr);
  Transform* rig = team->transform();
  for (GameObject* s : spots) {
    Vector3 p = s->transform()->position();
    Vector3 f = cam->transform()->forward();
    Vector3 lookAt = p - f * (cam->transform()->position().y / -f.y);
    rig->localPosition = Vector3(lookAt.x, rig->localPosition.y, lookAt.z);
    team->ClampCamera();
    Vector3 sp = cam->WorldToScreenPoint(p);
    EXPECT_GT(sp.z, 0) << s->name;
    EXPECT_TRUE(sp.x > 0.1f * 1280 && sp.x < 0.9f * 1280 && sp.y > 0.15f * 720 && sp.y < 0.9f * 720)
        << s->name << " shows at " << sp.x << ", " << sp.y;
  }
}

TEST_P(MissionSceneTest, AMinuteOfAScriptedDefenceRunsCleanly) {
  int i = GetParam();
  Load(i);
  auto spots = Spots();
  // Heavy gunners on every spot but one, a sentry gun that aims by itself on the last.
  gwtest::Own({38});
  for (size_t s = 0; s + 1 < spots.size(); ++s) ASSERT_NE(PlaceUnit(9, s), nullptr);
  GameObject* gun = PlaceUnit(7, spots.size() - 1);
  ASSERT_NE(gun, nullptr);
  gun->GetComponent<SentryGun>()->Upgrade();
  for (int n = 1; n <= 10; ++n) {
    Spawner* area = Area(n);
    ASSERT_NE(area, nullptr);
    area->amount = 3;
    area->birdsAmount = 1;
    area->dogsAmount = 1;
  }
  std::set<long> came;
  for (int f = 0; f < 60 * 60; ++f) {
    Frames(1);
    for (const auto& e : registry->enemy)
      if (GameObject* g = e.Get()) came.insert(g->InstanceId());
  }
  EXPECT_EQ(Errors(), "");
  EXPECT_GE(came.size(), 10u) << "walkers came from the spawn areas";
  EXPECT_GT(came.size(), registry->enemy.size()) << "and the defence shot some of them";
}

INSTANTIATE_TEST_SUITE_P(Scenes, MissionSceneTest, testing::Range(0, kMissions), Name);

}  // namespace
