// Navigation on real Recast/Detour meshes built from a small scene file: a field split by
// a wall with one corridor (which a carving gate can close), an island nothing reaches and
// a raised platform reached by an off-mesh link.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class NavMeshTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/nav");
    SceneManager::LoadScene("navtest");
  }
  NavMeshAgent* Walker(Vector3 at) {
    GameObject* g = CreateGameObject("Walker");
    g->transform()->SetPosition(at);
    auto* a = g->AddComponent<NavMeshAgent>();
    a->speed = 4;
    a->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    return a;
  }
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  static NavMeshObstacle* Gate() {
    return GameObject::Find("Gate")->GetComponent<NavMeshObstacle>();
  }
};
}  // namespace

TEST_F(NavMeshTest, TheSceneBuildsOneMeshAtFirstNeed) {
  EXPECT_EQ(NavMesh::buildCount(), 0);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({-8, 3, -5}, hit, 4));
  EXPECT_NEAR(hit.position.y, 0, 0.02f);
  EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 20}, hit, 1));    // the island is mesh too
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, -5}, hit, 0.3f));  // inside the wall
  Frames(3);
  EXPECT_EQ(NavMesh::buildCount(), 1);
  EXPECT_GT(NavMesh::polygonCount(), 0);
}

TEST_F(NavMeshTest, AnAgentReachesAReachablePointThroughTheCorridorAndStandsAtScaleZero) {
  NavMeshAgent* a = Walker({-8, 0, -5});
  Vector3 goal{8, 0, -5};
  ASSERT_TRUE(a->SetDestination(goal));
  NavMeshPath p = a->path();
  EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(p.corners.size(), 3u);  // round the wall's end, through the corridor
  Seconds(1);
  Vector3 at = a->transform()->position();
  EXPECT_GT(Flat(at, {-8, 0, -5}), 2.5f);
  Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(a->transform()->position(), at);
  Time::SetTimeScale(1);
  Seconds(8);
  EXPECT_LT(Flat(a->transform()->position(), goal), 0.3f);
  EXPECT_LT(a->remainingDistance(), 0.3f);
  EXPECT_NEAR(a->transform()->position().y, 0, 0.02f);
}

TEST_F(NavMeshTest, APathToAnUnreachablePointIsPartialAndEndsAtTheNearestReachablePlace) {
  NavMeshPath p;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 5}, {-10, 0, 20}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial);
  Vector3 end = p.corners.back();
  EXPECT_NEAR(end.x, -10, 1.5f);
  EXPECT_GT(end.z, 9.2f);  // the field's edge (10), less the agents' radius
  EXPECT_LE(end.z, 10.0f);
  // Nothing of the mesh near the target: no path at all.
  EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 5}, {50, 0, 50}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(p.corners.empty());
}

TEST_F(NavMeshTest, ACarvingObstacleClosesTheCorridorAndOpensItAgain) {
  NavMeshAgent* a = Walker({-8, 0, 0});
  Frames(1);
  NavMeshPath p;
  ASSERT_TRUE(a->CalculatePath({8, 0, 0}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
  Gate()->carving = true;
  ASSERT_TRUE(a->CalculatePath({8, 0, 0}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(p.corners.back().x, -0.4f);  // stops before the gate
  // An agent sent through stays on its side.
  a->SetDestination({8, 0, 0});
  Seconds(5);
  EXPECT_LT(a->transform()->position().x, -0.4f);
  Gate()->carving = false;
  ASSERT_TRUE(a->CalculatePath({8, 0, 0}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
  a->SetDestination({8, 0, 0});
  Seconds(6);
  EXPECT_LT(Flat(a->transform()->position(), {8, 0, 0}), 0.3f);
  // Disabling a carving obstacle opens the way too.
  Gate()->carving = true;
  Gate()->SetEnabled(false);
  ASSERT_TRUE(a->CalculatePath({-8, 0, 0}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, WarpAndGameCodeMovesPutTheAgentWhereTheObjectWent) {
  // A spawn point above the ground snaps down onto the mesh.
  NavMeshAgent* a = Walker({-8, 1.2f, -5});
  Frames(1);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->transform()->position().y, 0, 0.02f);
  a->SetDestination({-8, 0, 8});
  Seconds(0.5f);
  a->transform()->SetPosition({-12, 0, 6});  // game code moves it on its way
  Frames(1);
  EXPECT_LT(Flat(a->transform()->position(), {-12, 0, 6}), 0.2f);
  Seconds(4);
  EXPECT_LT(Flat(a->transform()->position(), {-8, 0, 8}), 0.3f);  // and it walks on from there
  ASSERT_TRUE(a->Warp({5, 0, -5}));
  EXPECT_LT(Flat(a->transform()->position(), {5, 0, -5}), 0.01f);
  EXPECT_FALSE(a->hasPath());
  Frames(2);
  EXPECT_LT(Flat(a->transform()->position(), {5, 0, -5}), 0.05f);
  // An agent placed far from any mesh says so once and stands.
  Log::ClearCaptured();
  NavMeshAgent* lost = Walker({60, 0, 60});
  Frames(3);
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_EQ(Log::Count("NavMeshAgent: Walker is not close enough to the navigation mesh"), 1);
}

TEST_F(NavMeshTest, AnOffMeshLinkTakesAnAgentUpOntoTheRaisedPlatform) {
  NavMeshAgent* a = Walker({10, 0, -2});
  a->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  Frames(1);
  NavMeshPath p;
  ASSERT_TRUE(a->CalculatePath({10, 1.5f, 5.5f}, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
  a->SetDestination({10, 1.5f, 5.5f});
  Seconds(6);
  Vector3 at = a->transform()->position();
  EXPECT_LT(Flat(at, {10, 0, 5.5f}), 0.3f);
  EXPECT_NEAR(at.y, 1.5f, 0.02f);
}

TEST_F(NavMeshTest, AgentsWithNowhereToGoStandWhileAWalkerGoesRoundThem) {
  // A squad standing in the walker's way and one standing far from it; none has a path.
  std::vector<NavMeshAgent*> inTheWay, apart;
  for (int i = 0; i < 3; ++i)
    inTheWay.push_back(Walker({-6, 0, 2.0f + 0.9f * static_cast<float>(i)}));
  for (int i = 0; i < 3; ++i)
    apart.push_back(Walker({-12, 0, -8.0f + 1.2f * static_cast<float>(i)}));
  Frames(2);
  std::vector<Vector3> apartAt;
  for (NavMeshAgent* a : apart) apartAt.push_back(a->transform()->position());
  NavMeshAgent* w = Walker({-11, 0, 2.9f});
  Vector3 goal{-2, 0, 2.9f};
  ASSERT_TRUE(w->SetDestination(goal));
  float nearest = 100;
  for (int f = 0; f < 8 * 60; ++f) {
    Frames(1);
    for (NavMeshAgent* a : inTheWay)
      nearest = std::min(nearest, Flat(a->transform()->position(), w->transform()->position()));
  }
  EXPECT_LT(Flat(w->transform()->position(), goal), 0.3f);
  EXPECT_GT(nearest, 0.8f);  // round them, not through them (two radii of 0.5)
  for (NavMeshAgent* a : inTheWay) {
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->velocity(), Vector3{});  // at rest again once the walker passed
  }
  for (size_t i = 0; i < apart.size(); ++i)
    EXPECT_EQ(apart[i]->transform()->position(), apartAt[i]);
}

TEST_F(NavMeshTest, AWideWalkerGoesRoundASmallAgentStandingAloneInItsWay) {
  // The small agent's own reach is short, so for most of the walk nobody is near it by its
  // measure while the wide walker sees it coming.
  NavMeshAgent* small = Walker({-6, 0, 2.9f});
  small->radius = 0.3f;
  Frames(2);
  Vector3 stood = small->transform()->position();
  NavMeshAgent* w = Walker({-11, 0, 2.9f});
  w->radius = 1;
  Vector3 goal{-2, 0, 2.9f};
  ASSERT_TRUE(w->SetDestination(goal));
  float nearest = 100, firstPushed = -1;
  for (int f = 0; f < 8 * 60; ++f) {
    Frames(1);
    float d = Flat(small->transform()->position(), w->transform()->position());
    nearest = std::min(nearest, d);
    if (firstPushed < 0 && small->transform()->position() != stood) firstPushed = d;
  }
  EXPECT_LT(Flat(w->transform()->position(), goal), w->radius);  // arrived, a body's width
  EXPECT_GT(nearest, 1.1f);  // round it, not through it (radii 1 and 0.3)
  // It stands where it stood until the walker comes within its own reach (six radii).
  EXPECT_TRUE(firstPushed < 0 || firstPushed < 1.8f + 0.05f) << firstPushed;
  EXPECT_EQ(small->velocity(), Vector3{});
}
