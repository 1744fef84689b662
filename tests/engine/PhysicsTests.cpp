/*
 * Checks ray casts against box colliders and the bounds a renderer reports for text. The tests
 * build objects in the fixture's world, change their fields or transforms and ask again with no
 * frame run in between. A collider, layer or size that lagged behind its change would therefore
 * fail here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

using namespace engine;

class PhysicsTest : public gwtest::WorldTest {};

TEST_F(PhysicsTest, OrthographicRayHitsTheNearestBoxOnTheMask) {
  GameObject* cam = CreateGameObject("UICamera");
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = 5;
  cam->transform()->localPosition = {0, 0, -10};
  GameObject* back = CreateGameObject("Back");
  back->AddComponent<BoxCollider>();
  back->transform()->localPosition = {0, 0, 2};
  back->layer = 8;
  GameObject* front = CreateGameObject("Front");
  front->AddComponent<BoxCollider>()->size = {2, 2, 0.1f};
  front->layer = 8;
  GameObject* other = CreateGameObject("OtherLayer");
  other->AddComponent<BoxCollider>();
  // Nearer to the camera than Front (z -1 against 0) but with its layer left unset, so only the
  // mask keeps the ray from stopping here.
  other->transform()->localPosition = {0, 0, -1};

  // The origin lies on the camera's axis, so it maps to the screen's centre: 960, 540 on a 1920 by
  // 1080 screen.
  Vector3 sp = c->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(sp.x, 960, 1e-3);
  EXPECT_NEAR(sp.y, 540, 1e-3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(c->ScreenPointToRay(sp), hit, 100, 1 << 8));
  EXPECT_EQ(hit.gameObject(), front);
  // Front is 0.1 deep around z 0, so its near face is at -0.05.
  EXPECT_NEAR(hit.point.z, -0.05f, 1e-4);
  front->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(c->ScreenPointToRay(sp), hit, 100, 1 << 8));
  EXPECT_EQ(hit.gameObject(), back);
  EXPECT_FALSE(Physics::Raycast(c->ScreenPointToRay(sp), hit, 5, 1 << 8));  // too short
  // A point off to the side of every box misses.
  EXPECT_FALSE(Physics::Raycast(c->ScreenPointToRay({10, 10, 0}), hit, 100, 1 << 8));
}

TEST_F(PhysicsTest, RendererBoundsFollowTextAndScaleAtOnce) {
  GameObject* g = CreateGameObject("Label");
  auto* t = g->AddComponent<TextMesh>();
  auto* r = g->AddComponent<MeshRenderer>();
  t->text = "abcd";
  EXPECT_FLOAT_EQ(r->bounds().size().x, 4.0f);  // fixed font: 1 unit a glyph
  t->text = "ab\nabcdef";
  // The widest line counts, not the sum: 2 and 6 glyphs give 6.
  EXPECT_FLOAT_EQ(r->bounds().size().x, 6.0f);
  EXPECT_FLOAT_EQ(r->bounds().size().y, 2.0f);
  g->transform()->localScale = {0.5f, 1, 1};
  EXPECT_FLOAT_EQ(r->bounds().size().x, 3.0f);
  t->anchor = TextAnchor::MiddleCenter;
  EXPECT_NEAR(r->bounds().center.x, 0.0f, 1e-6);
}

TEST_F(PhysicsTest, AnObjectOnALayerOutsideTheMaskRangeIsNeverHit) {
  GameObject* g = CreateGameObject("Odd");
  g->AddComponent<BoxCollider>();
  g->layer = 40;  // set in code; no mask bit can name it
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, hit));
  g->layer = 31;
  // Bit 31 is the sign bit of an int, so the mask is built unsigned and arrives negative; it must
  // still match.
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, hit, 100, static_cast<int>(1u << 31)));
}
