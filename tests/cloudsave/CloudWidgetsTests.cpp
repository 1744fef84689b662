// The widgets of the cloud screens: the checkbox, the info line, the info screen's dots
// and the icon placed beside a text.
#include <gtest/gtest.h>

#include "cloudsave/CloudSaveTypes.h"
#include "cloudsave/CloudSave_AdjustIconToText.h"
#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_InfoMessage.h"
#include "cloudsave/CloudSave_Screen_CloudInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/GameTest.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {

// Records what a checkbox sends it.
class CheckboxReceiver : public Component {
 public:
  // Static, so a test can read what arrived without holding the component. It outlives the single
  // test, which is why SetUp empties it.
  static inline std::vector<std::string> got;
  // The three handlers turn their different argument types into plain text, so one vector can show
  // both which handler ran and with what value.
  void TakeBool(bool v) { got.push_back(v ? "true" : "false"); }
  void TakeText(std::string v) { got.push_back("text " + v); }
  void TakeObject(GameObject* g) { got.push_back("object " + (g ? g->name : "none")); }
  // The checkbox gets its target as a string in functionToCall, so the names given here must match
  // the ones in the test's case table.
  static void Describe(TypeBuilder<CheckboxReceiver>& t) {
    t.Message("TakeBool", &CheckboxReceiver::TakeBool)
        .Message("TakeText", &CheckboxReceiver::TakeText)
        .Message("TakeObject", &CheckboxReceiver::TakeObject);
  }
};

class CloudWidgetsTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterCloudSaveTypes();
    Register<CheckboxReceiver>("CheckboxReceiver");
    CheckboxReceiver::got.clear();
  }
  // Builds a quad with a mesh and a renderer, because the checkbox swaps the renderer's material.
  static GameObject* Quad(const std::string& name, Vector3 pos, Vector3 scale) {
    GameObject* g = CreateGameObject(name);
    g->transform()->localPosition = pos;
    g->transform()->localScale = scale;
    g->AddComponent<MeshFilter>()->mesh = Mesh::LoadAsset("Quad");
    g->AddComponent<MeshRenderer>();
    return g;
  }
};

}  // namespace

TEST_F(CloudWidgetsTest, ACheckboxSendsItselfAParameterOrItsState) {
  GameObject* receiver = CreateGameObject("Receiver");
  receiver->AddComponent<CheckboxReceiver>();
  auto on = Material::LoadAsset("cloud_check_on");
  auto off = Material::LoadAsset("cloud_check_off");
  struct {
    const char* what;
    const char* function;
    const char* param;
    bool withObject;
    const char* sent;
  } cases[] = {
      {"the new state", "TakeBool", "", false, "true"},
      {"the parameter in place of the state", "TakeText", "news", false, "text news"},
      {"itself, even with a parameter", "TakeObject", "news", true, "object Box"},
  };
  // Each case gets a new box, since a click leaves the old one checked. The third case sets both a
  // parameter and callbackWithObject and expects the object to win.
  for (auto& c : cases) {
    CheckboxReceiver::got.clear();
    GameObject* g = Quad("Box", {}, Vector3::one());
    // This must come before the first frame, because the box takes its checked look from the
    // renderer then. Only the unchecked look is assigned directly.
    g->GetComponent<Renderer>()->SetSharedMaterial(on);
    auto* box = g->AddComponent<CloudSave_Checkbox>();
    box->objectToCall = receiver;
    box->functionToCall = c.function;
    box->functionCallParam = c.param;
    box->materialOff = off;
    box->callbackWithObject = c.withObject;
    Frames(1);
    // The first frame takes the renderer's look as the checked one and shows the state.
    EXPECT_EQ(box->materialOn, on);
    EXPECT_EQ(g->GetComponent<Renderer>()->sharedMaterial(), off) << c.what;
    // The click turns the unchecked box on, so TakeBool gets "true". Comparing the whole vector
    // also proves that exactly one message was sent.
    box->Click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(g->GetComponent<Renderer>()->sharedMaterial(), on);
    EXPECT_EQ(CheckboxReceiver::got, std::vector<std::string>{c.sent}) << c.what;
    Destroy(g);
    Frames(1);
  }
}

TEST_F(CloudWidgetsTest, AnInfoLineShowsWarningsInTheirColourAndHidesWhenEmpty) {
  GameObject* line = CreateGameObject("Info");
  // The line stays inactive until its text and icon are set, so it first becomes active with both
  // in place.
  line->SetActive(false);
  auto* text = line->AddComponent<TextMesh>();
  line->AddComponent<MeshRenderer>();
  auto* info = line->AddComponent<CloudSave_InfoMessage>();
  info->text = text;
  GameObject* icon = CreateGameObject("Icon");
  icon->transform()->SetParent(line->transform());
  info->warningIcon = icon;
  line->SetActive(true);
  info->ShowText("Careful", true);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(text->text, "Careful");
  EXPECT_EQ(text->color, info->textColorWarning);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_TRUE(info->IsWarning());
  info->ShowText("Fine", false);
  EXPECT_EQ(text->color, info->textColorInfo);
  EXPECT_FALSE(icon->activeSelf());
  // An empty text outranks the warning flag: although true is passed, the line hides and IsWarning
  // reports false.
  info->ShowText("", true);
  EXPECT_FALSE(line->activeSelf());
  EXPECT_EQ(info->GetText(), "");
  EXPECT_FALSE(info->IsWarning());
}

TEST_F(CloudWidgetsTest, TheInfoScreensDotsGrowOneAfterTheOther) {
  GameObject* screen = CreateGameObject("Info");
  screen->SetActive(false);
  auto* info = screen->AddComponent<CloudSave_Screen_CloudInfo>();
  std::vector<GameObject*> dots;
  for (int i = 0; i < 3; ++i) {
    // The dots start at scale 1 and the big one is 2, so a dot at 1.5 is half way through its
    // growth.
    dots.push_back(Quad("Dot" + std::to_string(i), {static_cast<float>(i), 0, 0}, {1, 1, 1}));
    dots.back()->transform()->SetParent(screen->transform());
    info->animDots.push_back(dots.back());
  }
  GameObject* big = Quad("Big", {}, {2, 2, 2});
  big->transform()->SetParent(screen->transform());
  info->animDotBig = big;
  // At 0.25 a dot takes 0.25 s to grow and 0.25 s to shrink. The checks below fall at 0.125 s
  // (about 1.5), 0.25 s (near 2), 0.5 s (near 1 again) and 0.625 s, when the second dot is half
  // way up.
  info->animSpeed = 0.25f;
  info->ActivateScreen();
  EXPECT_FALSE(big->activeSelf()) << "it only gives the size";
  EXPECT_EQ(info->scaleDotBig, (Vector3{2, 2, 2}));
  // Half way up, then at the top, then down again; the next dot follows.
  auto scale = [&](int i) { return dots[static_cast<size_t>(i)]->transform()->localScale.x; };
  Seconds(0.125f);
  EXPECT_NEAR(scale(0), 1.5f, 0.1f);
  EXPECT_FLOAT_EQ(scale(1), 1);
  Seconds(0.125f);
  EXPECT_GT(scale(0), 1.85f);
  Seconds(0.25f);
  // The limits near the turning points are loose because a frame need not land exactly on them.
  // Once the next dot's turn has begun, the first must be back at exactly 1.
  EXPECT_LT(scale(0), 1.15f);
  Seconds(0.125f);
  EXPECT_FLOAT_EQ(scale(0), 1);
  EXPECT_NEAR(scale(1), 1.5f, 0.2f);
  // Hidden, it stops; shown again, every dot starts small.
  info->DeactivateScreen();
  // The screen was hidden while the second dot was about half grown, so this check fails if
  // showing the screen does not reset the sizes.
  info->ActivateScreen();
  for (GameObject* d : dots) EXPECT_FLOAT_EQ(d->transform()->localScale.x, 1);

  // No dots: nothing moves and nothing is logged.
  GameObject* bare = CreateGameObject("Bare");
  // Neither animDots nor animDotBig is set here, so the animation has to cope with an empty list
  // and no big dot.
  auto* none = bare->AddComponent<CloudSave_Screen_CloudInfo>();
  none->ActivateScreen();
  Frames(30);
  // Leaving out the first letter matches both "Error" and "error".
  EXPECT_FALSE(Log::Contains("rror"));
}

TEST_F(CloudWidgetsTest, AnIconGoesBesideItsTextOnceTheTextIsDrawn) {
  MUI_data::scale = 2;
  GameObject* label = CreateGameObject("Label");
  label->SetActive(false);
  auto* t = label->AddComponent<TextMesh>();
  t->font = Font::LoadAsset("Fixed");
  t->text = "abcd";  // 4 units wide from x = 0
  label->AddComponent<MeshRenderer>();
  label->SetActive(true);
  for (bool right : {true, false}) {
    // The start position differs from the expected one in x only: the icon must leave 7 but keep
    // its height of 3.
    GameObject* icon = Quad("Icon", {7, 3, 0}, {0.5f, 0.5f, 1});
    icon->SetActive(false);
    auto* adjust = icon->AddComponent<CloudSave_AdjustIconToText>();
    adjust->textObject = label;
    adjust->toRight = right;
    adjust->margin = 0.25f;
    icon->SetActive(true);
    // The icon can only be placed once the text has been drawn, so a few frames pass before its
    // position is read.
    Frames(3);
    const float x = icon->transform()->position().x;
    // With a margin of 0.25 and a scale of 2, the icon's centre belongs 0.75 beyond the text's
    // edge. The text runs from 0 to 4, which gives 4.75 on the right and -0.75 on the left.
    EXPECT_NEAR(x, right ? 4 + 0.25f + 0.5f : 0 - 0.25f - 0.5f, 1e-4) << right;
    EXPECT_FLOAT_EQ(icon->transform()->position().y, 3);
    Destroy(icon);
  }
}
