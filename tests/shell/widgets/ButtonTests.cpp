/*
 * Checks cash formatting, the button widget and the manager that lays out copies of it. Mouse
 * events go in at world points turned into screen positions, the button answers with scale, colour
 * and material changes, and the message it sends its receiver lands in the recorded list that
 * Sent() returns. That list keeps growing through a test, so later size checks count earlier
 * clicks too. The click lock is static and covers every button, which is why a test can lock
 * without naming one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/ButtonManager.h"
#include "shell/widgets/Format.h"
#include "tests/shell/widgets/WidgetTestSupport.h"
#include "toolkit/MUI_Sound.h"

using namespace engine;
using gwtest::WidgetTest;

TEST(FormatCash, GroupsDigitsAndMarksNegatives) {
  // Held as 64-bit values so that intMax + intMax below is added in 64 bits: 2,147,483,647 twice
  // is 4,294,967,294, which an int32_t sum could not hold.
  constexpr int64_t intMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t intMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "$0"},
      {7, "$7"},
      {999, "$999"},
      {1000, "$1,000"},
      {1234567, "$1,234,567"},
      {-1500, "-$1,500"},
      {-999, "-$999"},
      {intMin, "-$2,147,483,648"},
      {intMax + intMax, "$4,294,967,294"},  // a sum of two ints is not cut to 32 bits
      {std::numeric_limits<int64_t>::min(), "-$9,223,372,036,854,775,808"},
  };
  // The smallest int64_t has no positive counterpart, so its row fails for a formatter that simply
  // negates the value and prints the digits. The streamed value names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(Format::Cash(c.value), c.text) << c.value;
}

namespace {
class ButtonTest : public WidgetTest {
 protected:
  // The base SetUp comes first: it registers the shell types and empties the recorded messages.
  // The receiver is made before the button because the button's scene data refers to it by the
  // name "Receiver".
  void SetUp() override {
    WidgetTest::SetUp();
    MakeHub();
    MUI_data::Set(0, true);  // UI sounds on
    MUI_data::SetFloat(0, 1);
    GameObject* sound = CreateGameObject("UISound");
    sound->AddComponent<AudioSource>();
    auto* player = sound->AddComponent<MUI_Sound>();
    player->soundParam.push_back({AudioClip::LoadAsset("click"), 1, 1});
    receiver = CreateGameObject("Receiver");
    receiver->AddComponent<gwtest::GameMessageRecorder>();
    button = MakeButton("Buy", {1, 2, 0});
  }
  // Built from scene data, as a screen would have it: fields are in place at creation.
  static Button* MakeButton(const std::string& name, Vector3 pos) {
    // The scale differs between x and y, so comparing with (2, 1, 1) shows that both axes came
    // back. "./Caption" and "./Lock" name the button's own children, while "Receiver" names a
    // separate object in the scene.
    auto data = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({
      "layer": "MUI", "scale": [2, 1, 1],
      "components": [
        { "type": "BoxCollider", "size": [1, 1, 0.1] },
        { "type": "MeshRenderer", "materials": ["ui_button"] },
        { "type": "Button", "textMesh": "./Caption", "lockGO": "./Lock",
          "parent": "Receiver", "fun": "Pressed", "param": 7 }
      ],
      "children": [
        { "name": "Caption",
          "components": [{ "type": "TextMesh", "text": "tBuy", "color": [0.2, 0.3, 0.4, 1] }] },
        { "name": "Lock" }
      ]
    })"));
    GameObject* g = Instantiate(Template(name, data), pos, Quaternion());
    g->name = name;
    return g->GetComponent<Button>();
  }
  // Presses and releases at (1, 2), where SetUp puts the button. A button made elsewhere needs its
  // own MouseDown at its own position.
  void Click() {
    MouseDown(Px(1, 2));
    MouseUp();
  }
  GameObject* receiver = nullptr;
  Button* button = nullptr;
};
}  // namespace

TEST_F(ButtonTest, ClickShrinksWhileHeldPlaysTheClickAndSendsItsMessage) {
  EXPECT_EQ(button->baseText, "tBuy");  // taken from the caption at creation
  EXPECT_EQ(button->colorEnable, (Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_FALSE(button->lockGO->activeSelf());
  MouseDown(Px(1, 2));
  EXPECT_TRUE(button->isDown);
  // Held, the button is at nine tenths of its own scale on both axes: 2 becomes 1.8 and 1 becomes
  // 0.9.
  EXPECT_FLOAT_EQ(button->transform()->localScale.x, 1.8f);
  EXPECT_FLOAT_EQ(button->transform()->localScale.y, 0.9f);
  ASSERT_EQ(AudioSource::played().size(), 1u);
  // The sound belongs to the press and the message to the release, so at this point one has
  // happened and the other has not.
  EXPECT_TRUE(Sent().empty());
  MouseUp();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Receiver:Pressed 7"}));
  EXPECT_EQ(button->transform()->localScale, (Vector3{2, 1, 1}));
  EXPECT_FALSE(button->isDown);
}

TEST_F(ButtonTest, ADragThatStartsOnItCancelsTheClickAndRestoresTheScale) {
  MouseDown(Px(1, 2));
  MouseMove(Px(1.2f, 2.5f));
  MouseMove(Px(3, 3));  // well past the drag threshold
  EXPECT_TRUE(MUI_Input::drag);
  EXPECT_FALSE(button->isDown);
  EXPECT_EQ(button->transform()->localScale, (Vector3{2, 1, 1}));
  // Coming back over the button before letting go does not revive the click: once the drag has
  // cancelled it, a new press is needed.
  MouseMove(Px(1, 2));
  MouseUp();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(button->transform()->localScale, (Vector3{2, 1, 1}));
}

TEST_F(ButtonTest, TheLockSwallowsClicksForOneSecondOfGameTimeOrUntilUnlocked) {
  Button* other = MakeButton("Other", {-3, 0, 0});
  Button::Lock();
  // This 0.5 s and the 0.6 s further down add up to 1.1 s, so the first clicks fall inside the
  // one-second lock and the last one just after it.
  Seconds(0.5f);
  Click();
  // The second button gets no message out either, since the lock is not tied to one instance.
  MouseDown(Px(-3, 0));
  MouseUp();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(other->transform()->localScale, (Vector3{2, 1, 1}));  // pressed looks still work
  Seconds(0.6f);
  Click();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Receiver:Pressed 7"}));
  EXPECT_FALSE(Button::locked);

  // Game time standing still keeps the lock; Unlock lifts it at once.
  Button::Lock();
  // With the time scale at 0, three seconds of frames add no game time, so a lock that would
  // otherwise have run out still holds.
  Time::SetTimeScale(0);
  Seconds(3);
  Click();
  EXPECT_EQ(Sent().size(), 1u);
  Button::Unlock();
  Click();
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ButtonTest, EnableAndDisableChangeTheLookOnceAndDisabledTakesNoClick) {
  auto* r = button->GetComponent<Renderer>();
  button->Enable();  // already enabled: nothing changes
  EXPECT_EQ(r->sharedMaterial()->name, "ui_button");
  // Sent by name here and called directly further down, so both ways into the same method are
  // covered.
  button->gameObject()->SendMessage("Disable");
  EXPECT_FALSE(button->enable);
  EXPECT_TRUE(button->lockGO->activeSelf());
  EXPECT_EQ(r->sharedMaterial()->color(), (Color{0.5f, 0.5f, 0.5f, 1}));  // no disabled material
  EXPECT_EQ(button->textMesh->color, button->colorDisable);
  // Red serves as a marker: if the second Disable did its work again, it would paint the caption
  // with colorDisable and the red would be gone.
  button->textMesh->color = {1, 0, 0, 1};
  button->Disable();  // already disabled: nothing changes
  EXPECT_EQ(button->textMesh->color, (Color{1, 0, 0, 1}));

  Click();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(button->transform()->localScale, (Vector3{2, 1, 1}));

  button->gameObject()->SendMessage("Enable");
  EXPECT_TRUE(button->enable);
  EXPECT_FALSE(button->lockGO->activeSelf());
  // Without a disabled material the look comes from tinting: the material's colour goes to half
  // grey when disabled and back to white when enabled.
  EXPECT_EQ(r->sharedMaterial()->color(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(button->textMesh->color, (Color{0.2f, 0.3f, 0.4f, 1}));
  Click();
  EXPECT_EQ(Sent().size(), 1u);

  // With a disabled material the renderer shows it and gets the enabled one back.
  button->materialDisable = Material::LoadAsset("ui_button_disabled");
  button->Disable();
  EXPECT_EQ(r->sharedMaterial()->name, "ui_button_disabled");
  button->Enable();
  EXPECT_EQ(r->sharedMaterial(), button->materialEnable);
}

TEST_F(ButtonTest, CaptionsTranslateAndPlainCaptionsTellTheirWrapper) {
  // The recorder sits on the caption's own object, because that is where the button announces a
  // text change.
  button->textMesh->gameObject()->AddComponent<gwtest::GameMessageRecorder>();
  button->SetText("tBuySoldier");
  EXPECT_EQ(button->textMesh->text, std::string("Recruit"));
  button->SetTextNoTranslate("$1,500");
  EXPECT_EQ(button->baseText, "$1,500");
  EXPECT_EQ(button->textMesh->text, "$1,500");
  // The list covers both calls above, so it also shows that the translated SetText sent none of
  // the messages the recorder knows.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Caption:TextChanged"}));
  button->ChangeColor();
  EXPECT_EQ(button->textMesh->color, button->colorGreen);
}

// The release arrives while the button is inactive, so the size cannot depend on seeing it. Three
// rounds make an error pile up: taking the shrunken scale as the new normal would give x = 1.8,
// then 1.62, then 1.458.
TEST_F(ButtonTest, DeactivatedWhileHeldComesBackAtItsOwnSize) {
  for (int i = 0; i < 3; ++i) {
    MouseDown(Px(1, 2));
    button->gameObject()->SetActive(false);
    MouseUp();
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->transform()->localScale, (Vector3{2, 1, 1}));
  }
  EXPECT_TRUE(Sent().empty());
}

// The expected points fit x = 2 * (a % w) and y = 5 - a / w in integer arithmetic. With w 3, copy
// 4 is in column 1 of row 1, at (2, 4). With w -1, copy 2 has a / w = -2, so y is 7 and the column
// climbs. A w of 0 gives a single row that does not wrap.
TEST_F(ButtonTest, GenerateLaysOutRowsAndColumns) {
  struct Case {
    int w;
    std::vector<Vector2> at;
  } cases[] = {
      {3, {{0, 5}, {2, 5}, {4, 5}, {0, 4}, {2, 4}, {4, 4}, {0, 3}}},
      {0, {{0, 5}, {2, 5}, {4, 5}}},
      {-1, {{0, 5}, {0, 6}, {0, 7}}},
  };
  for (const Case& c : cases) {
    auto* manager = CreateGameObject("Manager")->AddComponent<ButtonManager>();
    manager->Generate(0, 5, 1, 2, -1, c.w, static_cast<int>(c.at.size()), *button->gameObject());
    // An ASSERT, because the loop below indexes buttonGO by the expected count and must not run
    // when copies are lacking.
    ASSERT_EQ(manager->button.size(), c.at.size());
    for (size_t a = 0; a < c.at.size(); ++a) {
      Vector3 p = manager->buttonGO[a]->transform()->position();
      EXPECT_EQ(p, (Vector3{c.at[a].x, c.at[a].y, 1})) << "w " << c.w << " copy " << a;
    }
    // Index 1 exists in each case, as the shortest has three copies. Index 99 is past the end in
    // all of them and must give null.
    manager->SetText(1, "tBuySoldier");
    manager->SetParentFunParam(1, receiver, "Pressed", 42);
    EXPECT_EQ(manager->GetButton(1)->textMesh->text, std::string("Recruit"));
    EXPECT_EQ(manager->GetButton(1)->param, 42);
    EXPECT_EQ(manager->GetButton(99), nullptr);
  }
}
