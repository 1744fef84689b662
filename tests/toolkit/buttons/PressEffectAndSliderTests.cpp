/*
 * Covers the press effect, the slider and the checkbox. Where only the effect of a press matters,
 * "Down" and "Up" are sent directly; where the collider or the hub has a part in it, the mouse is
 * moved in screen pixels and the press travels through the UI camera. Slider and checkbox keep
 * their value in a MUI_data slot, so the tests check both the slot and what is shown. A frame is
 * stepped after set-up, before the first look at either.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/toolkit/UiTestSupport.h"
#include "toolkit/MUI_Checkbox.h"
#include "toolkit/MUI_Slider.h"
#include "toolkit/MUI_Sound.h"
#include "toolkit/MUI_click_Effect.h"

using namespace engine;
using gwtest::UiTest;

namespace {
class PressEffectTest : public UiTest {
 protected:
  // Position and scale are neither 0 nor 1 in x and y, so a restore to default values instead of
  // the button's own would be caught. Also fills in the effect field.
  GameObject* MakeButton() {
    GameObject* g = MakeBox("Button", {1, 2, 0});
    g->transform()->localScale = {2, 2, 1};
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::LoadAsset("ui_button"));
    effect = g->AddComponent<MUI_click_Effect>();
    effect->material = Material::LoadAsset("ui_button_pressed");
    effect->materialDisabled = Material::LoadAsset("ui_button_disabled");
    return g;
  }
  static std::string MaterialOf(GameObject* g) {
    return g->GetComponent<Renderer>()->sharedMaterial()->name;
  }
  // Null until MakeButton runs, and owned by the button's object, not by the fixture.
  MUI_click_Effect* effect = nullptr;
};
}  // namespace

// A press takes x and y scale from 2 to 1.9, moves the button by +0.05 in x and -0.07 in y, and
// leaves z alone. The second "Down" must not shrink it further, and the second "Up" must not move
// it past its starting place.
TEST_F(PressEffectTest, PressedTwiceShrinksOnceAndUpRestores) {
  GameObject* b = MakeButton();
  b->SendMessage("Down");
  b->SendMessage("Down");
  EXPECT_FLOAT_EQ(b->transform()->localScale.x, 1.9f);
  EXPECT_FLOAT_EQ(b->transform()->localScale.z, 1.0f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition.x, 1.05f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition.y, 1.93f);
  EXPECT_EQ(MaterialOf(b), "ui_button_pressed");
  b->SendMessage("Up");
  b->SendMessage("Up");
  EXPECT_FLOAT_EQ(b->transform()->localScale.x, 2.0f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition.y, 2.0f);
  EXPECT_EQ(MaterialOf(b), "ui_button");
}

TEST_F(PressEffectTest, DisableDuringAPressRestoresFirstAndStopsTakingPresses) {
  MakeHub();
  GameObject* b = MakeButton();
  MouseDown(Px(1, 2));
  EXPECT_TRUE(effect->down);
  // Disabling in mid-press must first undo the press; otherwise the button would keep its shrunken
  // size, as no later "Up" is sure to restore it.
  b->SendMessage("Disable");
  EXPECT_FALSE(effect->down);
  EXPECT_FLOAT_EQ(b->transform()->localScale.x, 2.0f);
  EXPECT_EQ(MaterialOf(b), "ui_button_disabled");
  EXPECT_TRUE(effect->IsDisabled());
  MouseUp();
  // The first press was recorded too, so the list is emptied before checking that a disabled
  // button gets nothing.
  Got().clear();
  MouseDown(Px(1, 2));
  MouseUp();
  EXPECT_TRUE(Got().empty());  // the collider is off
  b->SendMessage("SetEnabled", true);
  EXPECT_EQ(MaterialOf(b), "ui_button");
  MouseDown(Px(1, 2));
  MouseUp();
  EXPECT_EQ(Got().back(), "Button:Click");
  b->SendMessage("SetDisabled", true);
  EXPECT_FALSE(effect->IsEnabled());
}

TEST_F(PressEffectTest, DeactivatedWhileHeldRestoresSoRepeatedPressesDoNotDrift) {
  MakeHub();
  GameObject* b = MakeButton();
  // Three rounds make an error add up: a press that was not undone would become the starting size
  // and place of the next one.
  for (int i = 0; i < 3; ++i) {
    MouseDown(Px(1, 2));
    EXPECT_TRUE(effect->down);
    b->SetActive(false);  // the screen closes under the finger: no "Up" reaches it
    MouseUp();
    b->SetActive(true);
    EXPECT_FLOAT_EQ(b->transform()->localScale.x, 2.0f) << i;
    EXPECT_FLOAT_EQ(b->transform()->localPosition.x, 1.0f) << i;
    EXPECT_FLOAT_EQ(b->transform()->localPosition.y, 2.0f) << i;
    EXPECT_EQ(MaterialOf(b), "ui_button") << i;
  }
}

TEST_F(PressEffectTest, PressSoundsPlayThroughTheUiSoundPlayer) {
  GameObject* b = MakeButton();
  effect->SoundNumDown = 0;
  effect->SoundNumUp = 5;  // out of the list: nothing
  GameObject* player = CreateGameObject("UISound");
  player->AddComponent<AudioSource>();
  auto* sound = player->AddComponent<MUI_Sound>();
  sound->soundParam.push_back({AudioClip::LoadAsset("click"), 1, 1});
  MUI_data::Set(0, true);
  MUI_data::SetFloat(0, 1);
  b->SendMessage("Down");
  b->SendMessage("Up");
  ASSERT_EQ(AudioSource::played().size(), 1u);
  EXPECT_EQ(AudioSource::played()[0].clip, "click");
  // The number 5 still reached the player, which shows that "Up" did ask for its sound and that
  // the list's length stopped it.
  EXPECT_EQ(sound->clipToPlay, 5);
}

namespace {
class SliderTest : public UiTest {};
}  // namespace

// A margin of 0.1 at each end leaves 0.8 of the width for the level: level = (x + 0.4) / 0.8 in
// the slider's local units, held between 0 and 1. A touch at 0.45 would give 1.06 and becomes 1;
// one at -0.49 would give -0.11 and becomes 0. The knob stops at the margins too, at 0.4 and -0.4.
TEST_F(SliderTest, TouchedPointSetsTheLevelWithinTheMargins) {
  MakeHub();
  GameObject* s = MakeBox("Slider", {0, -1, 0}, {1, 1, 0.1f});
  // The box is 1 wide locally and 4 wide in the world, hence the factor 4 when a local x is turned
  // into a pixel below.
  s->transform()->localScale = {4, 1, 1};
  GameObject* knob = CreateGameObject("Knob");
  auto* slider = s->AddComponent<MUI_Slider>();
  slider->square = knob;
  slider->val = 3;
  MUI_data::SetFloat(3, 0.25f);
  Frame();
  // The slider makes the knob its child, so the knob's x is in the slider's local units as well.
  EXPECT_EQ(knob->transform()->parent(), s->transform());
  EXPECT_FLOAT_EQ(knob->transform()->localPosition.x, -0.2f);  // 0.1 - 0.5 + 0.25 * 0.8
  EXPECT_FLOAT_EQ(knob->transform()->localPosition.z, -0.01f);
  struct Case {
    float localX, level, knobX;
  };
  for (Case c :
       {Case{0.45f, 1, 0.4f}, Case{-0.4f, 0, -0.4f}, Case{0, 0.5f, 0}, Case{-0.49f, 0, -0.4f}}) {
    // A press without any drag is enough to set the level. Releasing before the next case makes
    // each one a new press.
    MouseDown(Px(c.localX * 4, -1));
    MouseUp();
    EXPECT_NEAR(MUI_data::GetFloat(3), c.level, 1e-5) << c.localX;
    EXPECT_NEAR(knob->transform()->localPosition.x, c.knobX, 1e-5) << c.localX;
  }
}

namespace {
class CheckboxTest : public UiTest {};
}  // namespace

// Only the material for "off" is given. The one for "on" is what the renderer held at the start,
// and it must come back on the second click. The screen is told the new value after each flip, so
// false comes first.
TEST_F(CheckboxTest, ClickFlipsTheSlotShowsItAndTellsTheScreen) {
  MUI_data::Set(4, true);
  GameObject* screen = CreateGameObject("Screen");
  screen->AddComponent<gwtest::MessageRecorder>();
  GameObject* box = CreateGameObject("Box");
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::LoadAsset("ui_checkbox_on"));
  auto* cb = box->AddComponent<MUI_Checkbox>();
  cb->stateNum = 4;
  cb->materialOff = Material::LoadAsset("ui_checkbox_off");
  cb->objectToCall = screen;
  cb->functionToCall = "TakeBool";
  Frame();
  auto mat = [&] { return box->GetComponent<Renderer>()->sharedMaterial()->name; };
  EXPECT_EQ(mat(), "ui_checkbox_on");
  box->SendMessage("Click");
  EXPECT_FALSE(MUI_data::Get(4));
  EXPECT_EQ(mat(), "ui_checkbox_off");
  box->SendMessage("Click");
  EXPECT_TRUE(MUI_data::Get(4));
  EXPECT_EQ(mat(), "ui_checkbox_on");
  EXPECT_EQ(Got(), (std::vector<std::string>{"Screen:Bool false", "Screen:Bool true"}));
}
