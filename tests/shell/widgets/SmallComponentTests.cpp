/*
 * Checks small one-purpose components, each on objects built in the test itself. The pattern is
 * the same throughout: create the object, add the component, set its fields, then run frames,
 * because the components act from their first frame on and not when they are added. Several of
 * them do one job and then remove themselves or their whole object, so a test also looks for what
 * is gone. The timed ones are probed shortly before and shortly after their delay.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "shell/widgets/AmbientLightChange.h"
#include "shell/widgets/CarSetup.h"
#include "shell/widgets/ChangeParentPosition.h"
#include "shell/widgets/CheckTexts.h"
#include "shell/widgets/Delete_at_start.h"
#include "shell/widgets/HideRendererOnStart.h"
#include "shell/widgets/HideWhenObjectNotActive.h"
#include "shell/widgets/LookAtObject.h"
#include "shell/widgets/MoveMenuButtonToSide.h"
#include "shell/widgets/MoveTargetToMyPos.h"
#include "shell/widgets/ReduceTextSizeIn34.h"
#include "tests/shell/widgets/WidgetTestSupport.h"

using namespace engine;
using gwtest::WidgetTest;

using SmallComponentTest = WidgetTest;

TEST_F(SmallComponentTest, CheckTextsStepsThroughNumberedKeysAndWraps) {
  GameObject* g = CreateGameObject("Checker");
  auto* text = g->AddComponent<TextMesh>();
  g->AddComponent<gwtest::GameMessageRecorder>();
  auto* c = g->AddComponent<CheckTexts>();
  c->text = "tHint";
  c->min = 1;
  c->max = 3;
  Frame();
  // The counter starts at min, so one step back from 1 wraps to max, 3. The two steps forward then
  // go 3 to 1 to 2.
  g->SendMessage("Previous");
  EXPECT_EQ(text->text, "tHint3");
  g->SendMessage("Next");
  g->SendMessage("Next");
  EXPECT_EQ(text->text, "tHint2");
  EXPECT_EQ(Sent().back(), "Checker:BreakNow");
  // Three steps so far with two messages each. The recorder is on the same object as the text, so
  // it receives both.
  EXPECT_EQ(Sent().size(), 6u);  // each step asks for translation, then for wrapping
  c->Next();
  c->Next();
  // From 2 the two steps go to 3 and then wrap to min, 1.
  EXPECT_EQ(text->text, "tHint1");
}

TEST_F(SmallComponentTest, StartHelpersRemoveHideAndShift) {
  GameObject* doomed = CreateGameObject("EditorOnly");
  doomed->AddComponent<Delete_at_start>();
  GameObject* helper = CreateGameObject("Helper");
  auto* r = helper->AddComponent<MeshRenderer>();
  helper->AddComponent<HideRendererOnStart>();
  GameObject* menuButton = CreateGameObject("Side");
  // A start other than zero shows that the offset is added and does not replace the position: 1 +
  // 2 gives 3.
  menuButton->transform()->localPosition = {1, 0, 0};
  menuButton->AddComponent<MoveMenuButtonToSide>()->offset = 2;
  CreateGameObject("Old")->AddComponent<ReduceTextSizeIn34>();
  GameObject* light = CreateGameObject("Light");
  light->AddComponent<AmbientLightChange>()->color = {0.1f, 0.2f, 0.3f, 0};
  // A single frame is enough for all the helpers above.
  Frame();
  EXPECT_EQ(GameObject::Find("EditorOnly"), nullptr);
  EXPECT_FALSE(r->enabled());
  // The PC profile's screen is 16:9: the full offset.
  EXPECT_NEAR(menuButton->transform()->localPosition.x, 3, 1e-4f);
  EXPECT_TRUE(Log::Contains("kro tego uzywa - usunac!!!"));
  // The component's green of 0.2 arrives as 0.4 in the render settings, so the colour is not
  // copied over unchanged.
  EXPECT_NEAR(RenderSettings::ambientLight.g, 0.4f, 1e-6f);
  EXPECT_EQ(light->GetComponent<AmbientLightChange>(), nullptr);

  Screen::SetSize(1024, 768);  // 4:3: no shift
  // A new object is needed, since the first one has already made its shift under the wide screen.
  GameObject* other = CreateGameObject("Side43");
  other->AddComponent<MoveMenuButtonToSide>()->offset = 2;
  Frame();
  EXPECT_NEAR(other->transform()->localPosition.x, 0, 1e-5f);
}

TEST_F(SmallComponentTest, CarSetupPaintsTheBodyWithOneOfItsMaterials) {
  // Which material is picked may differ from car to car, so either name is accepted and eight cars
  // give both a chance to appear.
  for (int i = 0; i < 8; ++i) {
    GameObject* car = CreateGameObject("Car");
    auto* body = car->AddComponent<MeshRenderer>();
    auto* setup = car->AddComponent<CarSetup>();
    setup->mat = {Material::LoadAsset("ui_button"), Material::LoadAsset("ui_checkbox_on")};
    setup->body = body;
    Frame();
    // Stops the test here if no material was set, as the next line reads through it.
    ASSERT_TRUE(body->sharedMaterial());
    std::string picked = body->sharedMaterial()->name;
    EXPECT_TRUE(picked == "ui_button" || picked == "ui_checkbox_on") << picked;
    // Only the component goes; the car and its painted body stay.
    EXPECT_EQ(car->GetComponent<CarSetup>(), nullptr);
  }
}

TEST_F(SmallComponentTest, ChangeParentPositionWaitsItsDelayThenMovesTheParentAndGoes) {
  GameObject* parent = CreateGameObject("Group");
  GameObject* marker = CreateGameObject("Marker");
  marker->transform()->SetParent(parent->transform(), false);
  marker->transform()->localPosition = {3, 0, 1};
  marker->AddComponent<ChangeParentPosition>()->delay = 0.5f;
  // 0.4 s is short of the 0.5 s delay, and the next 0.2 s brings the total to 0.6 s.
  Seconds(0.4f);
  EXPECT_EQ(parent->transform()->position(), (Vector3{0, 0, 0}));
  Seconds(0.2f);
  // The parent started at the origin, so the marker's local (3, 0, 1) was also its world position,
  // and the parent takes that over.
  EXPECT_EQ(parent->transform()->position(), (Vector3{3, 0, 1}));
  // Here the whole marker object is removed, not just the component.
  EXPECT_EQ(GameObject::Find("Marker"), nullptr);
}

TEST_F(SmallComponentTest, HideWhenObjectNotActiveFollowsItsTargetEveryPointSevenSeconds) {
  GameObject* target = CreateGameObject("Target");
  GameObject* g = CreateGameObject("Follower");
  auto* r = g->AddComponent<MeshRenderer>();
  auto* box = g->AddComponent<BoxCollider>();
  g->AddComponent<HideWhenObjectNotActive>()->target = target;
  Frame();
  EXPECT_TRUE(r->enabled());
  // Switched off after the first frame's check, so the follower notices only at its next one. 0.5
  // s is too early for that, 0.8 s in total is past 0.7.
  target->SetActive(false);
  Seconds(0.5f);
  EXPECT_TRUE(r->enabled());  // not checked again yet
  Seconds(0.3f);
  EXPECT_FALSE(r->enabled());
  EXPECT_FALSE(box->enabled());
}

TEST_F(SmallComponentTest, PressMovesTheTargetAndLookAtTurnsEachFrame) {
  MakeHub();
  GameObject* target = CreateGameObject("Cursor");
  GameObject* pad = CreateGameObject("Pad");
  pad->layer = 8;
  pad->transform()->localPosition = {2, 1, 0};
  pad->AddComponent<BoxCollider>();
  pad->AddComponent<MoveTargetToMyPos>()->target = target;
  MouseDown(Px(2, 1));
  // Checked before MouseUp: the press alone moves the target.
  EXPECT_EQ(target->transform()->position(), (Vector3{2, 1, 0}));
  MouseUp();

  GameObject* watcher = CreateGameObject("Watcher");
  watcher->AddComponent<LookAtObject>()->obj = target;
  Frame();
  Vector3 f = watcher->transform()->forward();
  // The watcher stands at the origin and the target at (2, 1, 0), so the direction has length
  // sqrt(5) and its unit vector is about (0.894, 0.447, 0).
  EXPECT_NEAR(f.x, 2 / std::sqrt(5.0f), 1e-4f);
  EXPECT_NEAR(f.y, 1 / std::sqrt(5.0f), 1e-4f);
}
