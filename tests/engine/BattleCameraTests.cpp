// The battle camera's rays and the turning conventions the battle code relies on: y up,
// forward +z, right +x, a positive yaw turns forward toward right, angles in degrees.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class BattleCameraTest : public gwtest::WorldTest {
 protected:
  // A game camera above and behind the field, looking down at its middle.
  Camera* GameCamera() {
    GameObject* g = CreateGameObject("Main Camera");
    g->tag = "MainCamera";
    auto* c = g->AddComponent<Camera>();
    c->fieldOfView = 40;
    g->transform()->SetPosition({0, 12, -12});
    g->transform()->LookAt({0, 0, 0});
    return c;
  }
  static GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer) {
    GameObject* g = CreateGameObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    g->layer = layer;
    return g;
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
  }
};
}  // namespace

TEST_F(BattleCameraTest, AScreenPointOverAKnownBoxHitsItAtTheRightPoint) {
  Camera* cam = GameCamera();
  ASSERT_EQ(Camera::main(), cam);
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 40}, 0);
  ground->tag = "Ground";
  GameObject* spot = Box("Spot", {3, 0.05f, 2}, {2, 0.1f, 2}, 10);
  spot->tag = "Spot";

  // The spot's middle seen on screen, and the ray back through it.
  Vector3 sp = cam->WorldToScreenPoint({3, 0.1f, 2});
  EXPECT_GT(sp.x, Screen::width() / 2.0f);  // right of the middle: +x is right
  Ray ray = cam->ScreenPointToRay(sp);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 1000, -1));
  EXPECT_EQ(hit.gameObject(), spot);
  EXPECT_EQ(hit.collider->tag(), "Spot");
  ExpectNear(hit.point, {3, 0.1f, 2});
  EXPECT_NEAR(hit.distance, Vector3::Distance(cam->transform()->position(), {3, 0.1f, 2}), 1e-3f);

  // Layer masks filter: without the spot's layer the ground under it is hit.
  ASSERT_TRUE(Physics::Raycast(ray, hit, 1000, ~(1 << 10)));
  EXPECT_EQ(hit.gameObject(), ground);
  EXPECT_TRUE(hit.gameObject()->CompareTag("Ground"));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(ray, hit, 5, -1));  // the length counts
  // The screen's corners see the ground farther out than its middle.
  Ray corner = cam->ScreenPointToRay({0, 0, 0});
  ASSERT_TRUE(Physics::Raycast(corner, hit, 1000, 1));
  EXPECT_LT(hit.point.x, 0);
  EXPECT_LT(hit.point.z, 0);
}

TEST_F(BattleCameraTest, TurnsFollowTheGamesConventions) {
  Transform* t = CreateGameObject("T")->transform();
  t->SetEulerAngles({0, 90, 0});
  ExpectNear(t->forward(), Vector3::right());  // a positive yaw turns forward to the right
  // About the object's own axes: a pitch of 90 after the yaw points forward down.
  t->Rotate(Vector3::right(), 90);
  ExpectNear(t->forward(), {0, -1, 0});
  // About the world's axes the yaw stays a world yaw whatever the pitch.
  t->SetEulerAngles({0, 0, 0});
  t->Rotate({0, 90, 0}, Space::World);
  ExpectNear(t->forward(), Vector3::right());

  // Moves along the own axes or the world's.
  Transform* m = CreateGameObject("M")->transform();
  m->SetEulerAngles({0, 90, 0});
  m->Translate({0, 0, 2});
  ExpectNear(m->position(), {2, 0, 0});
  m->Translate({0, 0, 2}, Space::World);
  ExpectNear(m->position(), {2, 0, 2});

  // Looking at a point; looking at it by heading only keeps the pitch.
  Transform* l = CreateGameObject("L")->transform();
  l->SetPosition({0, 1, 0});
  l->LookAt({0, 0, -1});
  ExpectNear(l->forward(), Vector3(0, -1, -1).normalized());
  l->SetEulerAngles({-20, 0, 0});
  l->LookAtHeading({-5, 30, 0});
  EXPECT_NEAR(l->eulerAngles().y, 270, 1e-3f);
  EXPECT_NEAR(l->eulerAngles().x, 340, 1e-3f);
}

TEST_F(BattleCameraTest, LightsShineWhileEnabledOnActiveObjects) {
  GameObject* lamp = CreateGameObject("Lamp");
  auto* light = lamp->AddComponent<Light>();
  light->intensity = 2;
  ASSERT_EQ(Light::active().size(), 1u);
  lamp->SetActive(false);
  EXPECT_TRUE(Light::active().empty());
  lamp->SetActive(true);
  light->SetEnabled(false);
  EXPECT_TRUE(Light::active().empty());
}

TEST_F(BattleCameraTest, ASoundTemplatePlaysWhereItIsPlaced) {
  auto data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
      R"({"name": "BurstSound", "components": [
           {"type": "AudioSource", "clip": "click", "playOnAwake": true, "volume": 0.5}]})"));
  Template sound("BurstSound", data);
  Instantiate(sound, {4, 0.2f, -3}, Quaternion::identity());
  ASSERT_EQ(AudioSource::played().size(), 1u);
  const auto& rec = AudioSource::played()[0];
  EXPECT_EQ(rec.clip, "click");
  EXPECT_EQ(rec.volume, 0.5f);
  ExpectNear(rec.position, {4, 0.2f, -3});
}
