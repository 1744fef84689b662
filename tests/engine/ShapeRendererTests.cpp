// Placeholder art: primitive parts named in templates, moved by named clip states.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class ShapeTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterEngineTypes();
    Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/battle");
    SceneManager::LoadScene("battletest");
  }
  void TearDown() override {
    ShapeRenderer::clipStateSource = nullptr;
    WorldTest::TearDown();
  }
  static ShapeRenderer* Shape(const char* object) {
    GameObject* g = GameObject::Find(object);
    return g ? g->GetComponent<ShapeRenderer>() : nullptr;
  }
  // Where a part's centre sits in its object's space for a clip state.
  static Vector3 PartCentre(const ShapeRenderer& r, const char* part,
                            const ShapeRenderer::ClipState* s) {
    std::vector<Matrix4x4> pose;
    r.Pose(s, pose);
    for (size_t i = 0; i < r.parts.size(); ++i)
      if (r.parts[i].name == part) return pose[i].MultiplyPoint({0, 0, 0});
    ADD_FAILURE() << "no part " << part;
    return {};
  }
  // The part's own up axis in its object's space.
  static Vector3 PartUp(const ShapeRenderer& r, const char* part,
                        const ShapeRenderer::ClipState* s) {
    std::vector<Matrix4x4> pose;
    r.Pose(s, pose);
    for (size_t i = 0; i < r.parts.size(); ++i)
      if (r.parts[i].name == part) return pose[i].MultiplyVector({0, 1, 0}).normalized();
    return {};
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(ShapeTest, TemplatesNamePartsThatMakeTheRenderersBounds) {
  ShapeRenderer* soldier = Shape("Soldier");
  ASSERT_NE(soldier, nullptr);
  ASSERT_EQ(soldier->parts.size(), 6u);
  EXPECT_EQ(soldier->parts[2].shape, "hemisphere");
  // From the feet to the helmet's top, the gun reaching forward.
  Bounds b = soldier->bounds();
  EXPECT_NEAR(b.min().y, 0.05f, 1e-4f);
  EXPECT_NEAR(b.max().y, 0.05f + 1.71f, 1e-4f);
  EXPECT_NEAR(b.max().z, 0.7f, 1e-4f);
  // The walker stands turned around at its place: its arms reach toward -z.
  Bounds w = Shape("Walker")->bounds();
  EXPECT_LT(w.min().z, 5 - 0.6f);
  EXPECT_NEAR(w.center.x, 1.5f, 0.05f);
  EXPECT_FALSE(Log::Contains("ShapeRenderer"));
}

TEST_F(ShapeTest, RestPoseWithoutAClipState) {
  ShapeRenderer* s = Shape("Soldier");
  ExpectNear(PartCentre(*s, "head", nullptr), {0, 1.5f, 0});
  ShapeRenderer::ClipState other{"QS-soldierReload", 0.3f, 1};
  ExpectNear(PartCentre(*s, "head", &other), {0, 1.5f, 0});  // no move for this state
}

TEST_F(ShapeTest, ClipStatesMoveTheModelAndItsParts) {
  ShapeRenderer* s = Shape("Soldier");
  // Running: the body bobs up by its amount at half a period, and leans forward.
  ShapeRenderer::ClipState run{"QS-soldierSprint", 0.2f, 0.8f};
  Vector3 head = PartCentre(*s, "head", &run);
  float lean = 10 * Mathf::Deg2Rad;
  EXPECT_NEAR(head.y, 0.08f + 1.5f * std::cos(lean), 1e-3f);
  EXPECT_NEAR(head.z, 1.5f * std::sin(lean), 1e-3f);
  // The arms swing about the shoulder, opposite ways: a quarter period is the full swing.
  ShapeRenderer::ClipState quarter{"QS-soldierSprint", 0.2f, 0.8f};
  Vector3 upL = PartUp(*s, "armL", &quarter), upR = PartUp(*s, "armR", &quarter);
  EXPECT_GT(upL.z * upR.z, -1.0f);
  EXPECT_LT(upL.z * upR.z, 0.0f);  // one forward, one back
  // Idle is matched by prefix.
  ShapeRenderer::ClipState idle{"QS-soldierIdle-Kalach", 1.0f, 0};
  EXPECT_NEAR(PartCentre(*s, "head", &idle).y, 1.52f, 1e-3f);
  // Firing kicks the gun back at the start of each period and eases forward.
  ShapeRenderer::ClipState fire{"QS-soldierFire-Rifle", 0.0f, 0.5f};
  EXPECT_NEAR(PartCentre(*s, "gun", &fire).z, 0.25f, 1e-3f);
  fire.time = 0.1499f;
  EXPECT_NEAR(PartCentre(*s, "gun", &fire).z, 0.35f, 2e-3f);
}

TEST_F(ShapeTest, DeathFallsOverItsPeriodThenHoldsAndTheWalkerSinks) {
  ShapeRenderer* s = Shape("Soldier");
  struct Case {
    float time;
    float upY;  // the body's up axis, upright 1, flat 0
  } cases[] = {{0, 1}, {0.6f, 0}, {5, 0}};
  for (const Case& c : cases) {
    ShapeRenderer::ClipState die{"QS-soldierDie", c.time, 0.6f};
    EXPECT_NEAR(PartUp(*s, "body", &die).y, c.upY, 1e-3f) << c.time;
  }
  ShapeRenderer::ClipState die{"QS-soldierDie", 0.6f, 0.6f};
  EXPECT_LT(PartUp(*s, "body", &die).z, -0.99f);  // a negative amount falls backwards

  ShapeRenderer* w = Shape("Walker");
  ShapeRenderer::ClipState fall{"fallBack", 1.0f, 0.7f};
  float before = PartCentre(*w, "head", &fall).y;
  fall.time = 4;  // two seconds of sinking at 0.3 units a second
  EXPECT_NEAR(PartCentre(*w, "head", &fall).y, before - 0.6f, 1e-3f);
}

TEST_F(ShapeTest, TheClipStateComesFromTheObjectOrItsNearestParent) {
  ShapeRenderer* s = Shape("Soldier");
  ShapeRenderer::ClipState out;
  EXPECT_FALSE(s->CurrentClip(out));  // no animation module: rest pose
  ShapeRenderer::clipStateSource = [](const GameObject& g, ShapeRenderer::ClipState& st) {
    if (g.name != "Holder") return false;
    st = {"walk", 0.3f, 1};
    return true;
  };
  GameObject* holder = CreateGameObject("Holder");
  s->transform()->SetParent(holder->transform());
  ASSERT_TRUE(s->CurrentClip(out));
  EXPECT_EQ(out.name, "walk");
}

TEST_F(ShapeTest, MistakesAreReportedOnceAndDrawnAsBoxes) {
  GameObject* g = new GameObject("Odd");
  auto* r = g->AddComponent<ShapeRenderer>();
  r->parts.push_back({});
  r->parts[0].shape = "donut";
  r->moves.push_back({});
  r->moves[0].kind = "wobble";
  r->moves[0].part = "nose";
  World::Adopt(g);
  World::Activate(g);
  EXPECT_TRUE(Log::Contains("ShapeRenderer on Odd: unknown shape \"donut\" (drawn as a box)"));
  EXPECT_TRUE(Log::Contains("ShapeRenderer on Odd: unknown move \"wobble\""));
  EXPECT_TRUE(Log::Contains("ShapeRenderer on Odd: a move names no part \"nose\""));
  EXPECT_EQ(r->PartMesh(0), Primitives::Unit(Primitives::Shape::Box));
}

TEST(ShapeClip, Patterns) {
  struct {
    const char* pattern;
    const char* state;
    bool match;
  } cases[] = {{"", "anything", true},
               {"walk", "walk", true},
               {"walk", "walk2", false},
               {"QS-soldierIdle*", "QS-soldierIdle-Kalach", true},
               {"QS-soldierIdle*", "QS-soldier", false},
               {"run*", "run", true}};
  for (auto& c : cases)
    EXPECT_EQ(ShapeClipMatches(c.pattern, c.state), c.match) << c.pattern << " " << c.state;
}

TEST(BuiltInMeshes, ClassicSizesAndUnitPlaceholderShapes) {
  struct {
    const char* name;
    Vector3 size;
  } cases[] = {{"Quad", {1, 1, 0}},     {"Cube", {1, 1, 1}},     {"Plane", {10, 0, 10}},
               {"Sphere", {1, 1, 1}},   {"Cylinder", {1, 2, 1}}, {"Capsule", {1, 2, 1}},
               {"hex", {1, 1, 0.866f}}, {"ring", {1, 0, 1}},     {"hemisphere", {1, 1, 1}}};
  for (auto& c : cases) {
    auto m = Mesh::LoadAsset(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    ExpectNear(m->bounds.size(), c.size, 1e-3f);
    EXPECT_FALSE(m->triangles.empty()) << c.name;
    EXPECT_EQ(m->normals.size(), m->vertices.size()) << c.name;
    EXPECT_EQ(Mesh::LoadAsset(c.name), m) << "built-in meshes are shared";
  }
  EXPECT_EQ(Mesh::LoadAsset("Teapot"), nullptr);
}

TEST(BuiltInMeshes, FacesTurnClockwiseSeenFromOutside) {
  // Every triangle's winding normal points away from the centre of a closed shape, in the
  // fine and the coarse mesh alike (the window culls faces turning the other way).
  for (auto s : {Primitives::Shape::Box, Primitives::Shape::Cylinder, Primitives::Shape::Sphere,
                 Primitives::Shape::Capsule, Primitives::Shape::Hex, Primitives::Shape::Hemisphere,
                 Primitives::Shape::Cone})
    for (bool coarse : {false, true}) {
      EXPECT_TRUE(Primitives::IsClosed(s));
      auto m = Primitives::Unit(s, 3, coarse);
      auto fine = Primitives::Unit(s, 3);
      EXPECT_EQ(m->bounds.center, fine->bounds.center);
      EXPECT_EQ(m->bounds.size(), fine->bounds.size());
      if (coarse) {
        EXPECT_EQ(m->triangles.size() < fine->triangles.size(), Primitives::IsRound(s))
            << "round shapes have a coarse mesh, the others one mesh";
      }
      int outward = 0, total = 0;
      for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
        Vector3 a = m->vertices[m->triangles[i]], b = m->vertices[m->triangles[i + 1]],
                c = m->vertices[m->triangles[i + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a);  // outward for clockwise faces
        if (n.sqrMagnitude() < 1e-12f) continue;
        ++total;
        outward += Vector3::Dot(n, (a + b + c) / 3 - m->bounds.center) > 0;
      }
      EXPECT_EQ(outward, total) << Primitives::Name(s) << (coarse ? " (coarse)" : "");
    }
  for (auto s : {Primitives::Shape::Plane, Primitives::Shape::Quad, Primitives::Shape::Ring})
    EXPECT_FALSE(Primitives::IsClosed(s)) << "flat shapes show both sides";
}
