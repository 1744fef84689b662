// Agents on the straight-line stand-in: the interface the battle's units and enemies use,
// stepped fast. The same interface on real Detour meshes is in NavMeshTests.cpp.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class NavAgentTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterEngineTypes();
    NavMesh::UseBackend(NavMeshBackend::StraightLine);
  }
  NavMeshAgent* Walker(Vector3 at, float speed = 2) {
    GameObject* g = CreateGameObject("Walker");
    g->transform()->SetPosition(at);
    auto* a = g->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = 1000;  // at full speed at once, so distances are easy to check
    return a;
  }
};
}  // namespace

TEST_F(NavAgentTest, WalksToItsDestinationInGameTimeAndTurnsToItsWay) {
  NavMeshAgent* a = Walker({0, 0, 0});
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  EXPECT_TRUE(a->hasPath());
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().x, 2, 0.05f);
  EXPECT_NEAR(a->remainingDistance(), 8, 0.05f);
  EXPECT_NEAR(a->velocity().x, 2, 0.01f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1);  // +x is a yaw of 90
  Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_NEAR(a->transform()->position().x, 2, 0.05f);
  Time::SetTimeScale(1);
  Seconds(5);
  EXPECT_FLOAT_EQ(a->transform()->position().x, 10);
  EXPECT_NEAR(a->remainingDistance(), 0, 1e-4f);
}

TEST_F(NavAgentTest, StopKeepsThePathAndResumeWalksOn) {
  NavMeshAgent* a = Walker({0, 0, 0});
  a->SetDestination({0, 0, 10});
  Seconds(1);
  a->SetIsStopped(true);
  Seconds(1);
  float z = a->transform()->position().z;
  EXPECT_NEAR(z, 2, 0.1f);
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->destination(), Vector3(0, 0, 10));
  a->SetIsStopped(false);
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().z, z + 2, 0.1f);
  a->ResetPath();
  Seconds(1);
  EXPECT_FALSE(a->hasPath());
  EXPECT_NEAR(a->transform()->position().z, z + 2, 0.1f);
}

TEST_F(NavAgentTest, GameCodeMovingTheObjectMovesTheAgent) {
  NavMeshAgent* a = Walker({0, 0, 0});
  a->SetDestination({10, 0, 0});
  Seconds(0.5f);
  a->transform()->SetPosition({5, 0, 5});  // a push or a teleport by game code
  Seconds(0.5f);
  Vector3 p = a->transform()->position();
  EXPECT_GT(p.x, 5.5f);
  EXPECT_LT(p.z, 5);
  EXPECT_TRUE(a->hasPath());
  ASSERT_TRUE(a->Warp({-3, 0, 0}));
  EXPECT_EQ(a->transform()->position(), Vector3(-3, 0, 0));
  EXPECT_FALSE(a->hasPath());  // a warp drops the way
}

TEST_F(NavAgentTest, ADisabledAgentLeavesTheCrowdAndSpeedChangesApply) {
  NavMeshAgent* a = Walker({0, 0, 0});
  a->SetDestination({10, 0, 0});
  Seconds(1);
  a->SetEnabled(false);
  EXPECT_FALSE(a->isOnNavMesh());
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().x, 2, 0.05f);
  EXPECT_FALSE(a->SetDestination({0, 0, 0}));
  a->SetEnabled(true);
  a->SetDestination({10, 0, 0});
  a->speed = 4;  // read at each step, as the walkers' speed factors need
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().x, 6, 0.1f);
  NavMeshPath path;
  ASSERT_TRUE(a->CalculatePath({6, 0, 8}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_EQ(path.corners.back(), Vector3(6, 0, 8));
}

TEST_F(NavAgentTest, TheHeadingTurnsAtAngularSpeedFromWhereverGameCodeTurnedIt) {
  NavMeshAgent* a = Walker({0, 0, 0});
  a->angularSpeed = 90;
  a->SetDestination({100, 0, 0});
  Seconds(1.5f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 0.5f);
  a->transform()->SetEulerAngles({0, 0, 0});  // a flinch, say: facing +z again
  Seconds(0.5f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 45, 1.6f);  // half-way back at 90 a second
}
