// The small scene components of the battle: the hero recruit button, the frame-rate
// read-out, the pick-up, the banner that removes itself, the helicopter and the light.
#include <gtest/gtest.h>

#include "battle/control/ActiveBanner.h"
#include "battle/control/SetLightStrength.h"
#include "battle/control/ShowFPS.h"
#include "battle/units/Collectable.h"
#include "battle/units/Helicopter.h"
#include "battle/units/HeroButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/battle/BattleFixture.h"

using namespace engine;

namespace {

using ExtrasTest = gwtest::BattleSceneTest;

TEST_F(ExtrasTest, AHeroButtonHidesWhileItsHeroIsInTheField) {
  StartBattle();
  GameObject* button = CreateGameObject("HeroButton29");
  button->AddComponent<MeshRenderer>();
  button->AddComponent<BoxCollider>();
  GameObject* text = CreateGameObject("Text");
  text->transform()->SetParent(button->transform(), false);
  text->AddComponent<MeshRenderer>();
  // Switched off before the component is added, so that its first showing comes after the team has
  // been set.
  button->SetActive(false);
  auto* hero = button->AddComponent<HeroButton>();
  hero->team = team;
  // Sprite, collider and the child's text must all be on; a hidden button that could still be
  // clicked would fail the last check.
  auto shown = [&] {
    return button->GetComponent<Renderer>()->enabled() &&
           button->GetComponent<BoxCollider>()->enabled() &&
           text->GetComponent<Renderer>()->enabled();
  };
  button->SetActive(true);
  EXPECT_TRUE(shown());
  // 29 is also the number in the button's name, which ties the button to this hero.
  PlaceSoldier(29, 0);
  EXPECT_TRUE(shown()) << "checked when the button is shown, not every frame";
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_FALSE(shown());
}

TEST_F(ExtrasTest, ShowFPSWritesTheMeanRateTwiceASecond) {
  GameObject* go = CreateGameObject("FPS");
  auto* t = go->AddComponent<TextMesh>();
  go->AddComponent<ShowFPS>();
  // 45 frames of 1/60 s are 0.75 s, enough for one half-second reading.
  Frames(45, 1.0f / 60);
  EXPECT_EQ(t->text, "FPS 60.00");
  Time::SetTimeScale(0);  // paused: still the drawn frames' rate
  // 1.33 s of slower frames, long enough for a reading without any of the fast ones. With the time
  // scale at 0, scaled time would stand still and the text would stay at 60.
  Frames(40, 1.0f / 30);
  EXPECT_EQ(t->text, "FPS 30.00");

  Log::ClearCaptured();
  GameObject* bare = CreateGameObject("NoText");
  // Without a text to write to, the component logs a line and switches itself off within a frame.
  auto* fps = bare->AddComponent<ShowFPS>();
  Frames(1);
  EXPECT_FALSE(fps->enabled());
  EXPECT_TRUE(Log::Contains("ShowFPS needs a text"));
}

TEST_F(ExtrasTest, ACollectableTellsASoldierOnceWhenItWalksIn) {
  StartBattle();
  GameObject* pick = CreateGameObject("Pickup");
  pick->transform()->localPosition = Vector3(10, 0, 10);
  auto* box = pick->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vector3(2, 2, 2);
  pick->AddComponent<Collectable>();
  Soldier* s = PlaceSoldier(1, 0);
  Frames(2);
  // Drops earlier lines, so that the count below covers only the walk into the box.
  Log::ClearCaptured();
  // The box reaches 1 to each side of (10, 0, 10), so this point is inside. The soldier then stays
  // there for three frames and must still be told just once.
  s->transform()->SetPosition(Vector3(10, 0.5f, 10));
  Frames(3);
  // No unit answers it: the engine's missing-receiver line, once.
  EXPECT_EQ(Log::Count("FoundCollectible"), 1);
}

TEST_F(ExtrasTest, TheSceneryComponents) {
  GameObject* banner = CreateGameObject("Banner");
  // Turns false once the banner has been destroyed, where a raw pointer would dangle.
  Ref<GameObject> bannerRef = banner;
  banner->AddComponent<ActiveBanner>();
  GameObject* lamp = CreateGameObject("Lamp");
  auto* light = lamp->AddComponent<Light>();
  lamp->AddComponent<SetLightStrength>()->intensity = 0.35f;
  GameObject* heli = CreateGameObject("Helicopter");
  GameObject* rotor = CreateGameObject("Rotor");
  rotor->transform()->SetParent(heli->transform(), false);
  auto* h = heli->AddComponent<Helicopter>();
  h->rotor = rotor;
  Frames(1);
  EXPECT_FALSE(bannerRef);
  EXPECT_FLOAT_EQ(light->intensity, 0.35f);
  EXPECT_LT(rotor->transform()->localEulerAngles().y, 360);
  // The rotor winds down from 180 degrees a second until it stands still.
  Seconds(5);
  // State 1 goes with a rotor at rest: thirty more frames must leave its angles exactly as they
  // are.
  EXPECT_EQ(h->state, 1);
  Vector3 still = rotor->transform()->localEulerAngles();
  Frames(30);
  EXPECT_EQ(rotor->transform()->localEulerAngles(), still);
}

}  // namespace
