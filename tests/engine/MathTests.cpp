// Rotations, angles and the transform and camera conversions the battle leans on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 got, Vector3 want, const char* what, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}
class TransformMathTest : public gwtest::WorldTest {};
}  // namespace

TEST(Maths, EulerAnglesAndBack) {
  struct Case {
    Vector3 euler, back;  // degrees; read back in [0, 360)
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 0, 0}, {30, 0, 0}},
      {{0, 45, 0}, {0, 45, 0}},
      {{0, 0, 60}, {0, 0, 60}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -90, 5}, {350, 270, 5}},
      {{0, 400, 0}, {0, 40, 0}},
      // Looking straight down, turning about y and about z are the same: it all goes to y.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 0, 30}, {90, 330, 0}},
  };
  for (const Case& c : cases) {
    Vector3 got = Quaternion::Euler(c.euler).eulerAngles();
    ExpectNear(got, c.back, "euler");
    // Whatever the angles read back as, they stand for the same rotation.
    Vector3 probe{0.3f, -0.5f, 0.8f};
    ExpectNear(Quaternion::Euler(got) * probe, Quaternion::Euler(c.euler) * probe, "rotation");
  }
  // z first, then x, then y.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0}, "y turns forward right");
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0}, "x pitches down");
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::up(), {1, 0, 0}, "x then y");
}

TEST(Maths, DeltaAngleAndMoveTowards) {
  struct Delta {
    float current, target, want;
  };
  for (const Delta& d :
       {Delta{10, 30, 20}, Delta{350, 10, 20}, Delta{10, 350, -20}, Delta{0, 180, 180},
        Delta{0, 190, -170}, Delta{720, 0, 0}, Delta{-30, 30, 60}})
    EXPECT_NEAR(Mathf::DeltaAngle(d.current, d.target), d.want, 1e-4f)
        << d.current << " to " << d.target;
  struct Move {
    float current, target, maxDelta, want;
  };
  for (const Move& m : {Move{0, 10, 3, 3}, Move{0, 2, 3, 2}, Move{5, 0, 2, 3}, Move{4, 4, 1, 4},
                        Move{0, 10, -1, -1}})
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(m.current, m.target, m.maxDelta), m.want)
        << m.current << " to " << m.target << " by " << m.maxDelta;
}

TEST_F(TransformMathTest, DirectionsAndRotateGoThroughTheParents) {
  GameObject* parent = CreateGameObject("Parent");
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->localScale = {2, 2, 2};
  GameObject* child = CreateGameObject("Child");
  child->transform()->SetParent(parent->transform(), false);
  struct Case {
    Vector3 childEuler, local, world;
  };
  const Case cases[] = {
      // Directions turn with every parent but are never scaled or moved.
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 90, 0}, {0, 0, 1}, {0, 0, -1}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 0, 0}, {0, 3, 0}, {0, 3, 0}},
  };
  for (const Case& c : cases) {
    child->transform()->SetLocalEulerAngles(c.childEuler);
    ExpectNear(child->transform()->TransformDirection(c.local), c.world, "TransformDirection");
    ExpectNear(child->transform()->InverseTransformDirection(c.world), c.local, "and back");
  }
  // Rotate turns about the object's own axes: after a pitch, a turn about its own y.
  Transform* t = child->transform();
  t->SetLocalEulerAngles({0, 0, 0});
  t->Rotate({0, 45, 0});
  t->Rotate({0, 45, 0});
  ExpectNear(t->localEulerAngles(), {0, 90, 0}, "two turns add up");
  t->SetLocalEulerAngles({90, 0, 0});
  t->Rotate({0, 0, 90});
  ExpectNear(t->localRotation * Vector3::right(), Quaternion::Euler(90, 0, 0) * Vector3::up(),
             "own z axis");
}

TEST_F(TransformMathTest, SetParentRefusesALoopAndSaysSo) {
  GameObject* a = CreateGameObject("A");
  GameObject* b = CreateGameObject("B");
  b->transform()->SetParent(a->transform());
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(
      Log::Contains("SetParent: A cannot go under B, which is itself or one of its children"));
  a->transform()->SetParent(a->transform());
  EXPECT_EQ(Log::Count("SetParent: A cannot go under A"), 1);
}

TEST_F(TransformMathTest, WorldToScreenPoint) {
  // The PC profile's 1920 x 1080 screen; a camera 10 units back looking along +z.
  GameObject* g = CreateGameObject("Camera");
  g->transform()->localPosition = {0, 0, -10};
  auto* cam = g->AddComponent<Camera>();
  float halfHeight = 10 * std::tan(30 * Mathf::Deg2Rad);  // at the origin, 60 degrees high
  float halfWidth = halfHeight * 1920 / 1080;
  struct Case {
    bool orthographic;
    Vector3 world, screen;
  };
  const Case cases[] = {
      {false, {0, 0, 0}, {960, 540, 10}},
      {false, {halfWidth / 2, halfHeight / 2, 0}, {1440, 810, 10}},
      {false, {0, halfHeight, 10}, {960, 810, 20}},  // twice as far: half as high
      // Orthographic, 5 units half height: 108 pixels a unit whatever the distance.
      {true, {1, 0, 0}, {1068, 540, 10}},
      {true, {-2, 1, 40}, {744, 648, 50}},
  };
  for (const Case& c : cases) {
    cam->orthographic = c.orthographic;
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, "WorldToScreenPoint", 0.05f);
    if (c.screen.z > 0) ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, "and back", 0.01f);
  }
  // Behind the camera: a negative depth, far off the screen.
  cam->orthographic = false;
  Vector3 behind = cam->WorldToScreenPoint({0, 0, -15});
  EXPECT_FLOAT_EQ(behind.z, -5);
  EXPECT_LT(behind.x, 0);
  // A turned camera: looking along +x, what lies ahead is in the middle.
  g->transform()->SetEulerAngles({0, 90, 0});
  g->transform()->localPosition = {0, 0, 0};
  ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {960, 540, 10}, "turned camera", 0.05f);
}
