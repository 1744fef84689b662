/*
 * Checks the price label and the dialog window, both driven by frames and simulated seconds. The
 * label asks the static teamCash function what its team can spend and colours the price by the
 * answer. The dialog is built from child objects with fixed names, which it looks up in its first
 * frame. After that Setup shows it, and the Escape key starts a timed hide whose steps are read
 * from the recorded fade messages, the button lock and the holder's position.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/DialogWindow.h"
#include "shell/widgets/SetupText.h"
#include "tests/shell/widgets/WidgetTestSupport.h"

using namespace engine;
using gwtest::WidgetTest;

namespace {
class SetupTextTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    team = CreateGameObject("Team");
    // The reader looks at the fixture's cash member at each call, so a test changes the balance by
    // assigning to it. An object other than the team gives nullopt, not zero. Being static, the
    // function is installed again here for each test, which also undoes a test that set it to
    // null.
    SetupText::teamCash = [this](GameObject* t) -> std::optional<int> {
      if (t != team) return std::nullopt;
      return cash;
    };
    GameObject* g = CreateGameObject("Price");
    text = g->AddComponent<TextMesh>();
    // Black is a colour the label does not choose in these tests, so finding white later proves
    // that the label painted it.
    text->color = {0, 0, 0, 1};
    label = g->AddComponent<SetupText>();
  }
  GameObject* team = nullptr;
  int cash = 0;
  TextMesh* text = nullptr;
  SetupText* label = nullptr;
};
}  // namespace

TEST_F(SetupTextTest, ShowsThePriceAndColoursItByWhatTheTeamCanSpendOnceASecond) {
  label->gameObject()->SendMessage("SetPrice", 1500);
  EXPECT_EQ(text->text, "$1,500");
  Frame();
  EXPECT_EQ(text->color, (Color{1, 1, 1, 1}));  // no team yet: white from the first frame

  label->SetTeam(team);
  // The limit is inclusive: with a price of 1500, cash of 1500 is affordable and 1499 is not.
  cash = 1500;  // exactly the price (cash plus credit line)
  Frame();
  EXPECT_EQ(text->color, SetupText::affordableColor);
  cash = 1499;
  Seconds(0.5f);
  EXPECT_EQ(text->color, SetupText::affordableColor);  // not refreshed yet
  // Together with the 0.5 s above this makes 1.1 s, past the one-second refresh.
  Seconds(0.6f);
  EXPECT_EQ(text->color, SetupText::tooExpensiveColor);
}

TEST_F(SetupTextTest, WithoutACashReaderTheLabelKeepsItsColour) {
  SetupText::teamCash = nullptr;
  label->SetTeam(team);
  label->SetPrice(-300);
  EXPECT_EQ(text->text, "-$300");
  // Two seconds cover more than one refresh, and the label stays white although it has a team and
  // a price.
  Seconds(2);
  EXPECT_EQ(text->color, (Color{1, 1, 1, 1}));
}

namespace {
class DialogWindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    holder = CreateGameObject("DialogHolder");
    // Three different non-zero coordinates, so the test can tell which ones Setup replaces and
    // whether all of them return after the hide.
    holder->transform()->localPosition = {4, -20, 7};
    holder->AddComponent<gwtest::GameMessageRecorder>();
    screenButtons = CreateGameObject("Buttons");
    // Starts hidden so that the first frame visibly turns it on.
    screenButtons->SetActive(false);
    GameObject* d = CreateGameObject("Dialog");
    d->transform()->SetParent(holder->transform(), false);
    for (const char* part : {"Text", "TextD"}) {
      GameObject* t = CreateGameObject(part);
      t->transform()->SetParent(d->transform(), false);
      t->AddComponent<TextMesh>();
    }
    GameObject* ok = CreateGameObject("ButtonOK");
    ok->transform()->SetParent(d->transform(), false);
    ok->AddComponent<TextMesh>();
    ok->AddComponent<Button>()->textMesh = ok->GetComponent<TextMesh>();
    dialog = d->AddComponent<DialogWindow>();
    dialog->buttons = screenButtons;
    // The parts and the buttons field must be in place before this frame, since it is the one in
    // which the dialog finds its children and hides itself.
    Frame();
  }
  GameObject* holder = nullptr;
  GameObject* screenButtons = nullptr;
  DialogWindow* dialog = nullptr;
};
}  // namespace

TEST_F(DialogWindowTest, SetupShowsItInFrontAndTheBackKeyHidesItOnceWithAFade) {
  // The first frame found the parts, showed the screen's buttons and hid the dialog.
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_TRUE(screenButtons->activeSelf());
  ASSERT_TRUE(dialog->button);

  // Called while the holder is still at (4, -20, 7), the position expected again after the hide.
  // Setup then moves it to x 0 and y 50 and leaves z at 7.
  dialog->SafeCameraPos();
  dialog->Setup("tTitle", "tDetails", "tBuySoldier", holder, "Pressed", 3);
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_FALSE(screenButtons->activeSelf());
  EXPECT_EQ(holder->transform()->position(), (Vector3{0, 50, 7}));
  EXPECT_EQ(dialog->textMesh->text, "tTitle");
  EXPECT_EQ(dialog->textDMesh->text, "tDetails");
  EXPECT_EQ(dialog->button->textMesh->text, "Recruit");
  EXPECT_EQ(dialog->button->param, 3);

  // Held for several frames, the key starts one hide: one fade out, one lock.
  Input::SetKey(KeyCode::Escape, true);
  Frames(5);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"DialogHolder:FadeOut 0.3"}));
  EXPECT_TRUE(Button::locked);
  Input::SetKey(KeyCode::Escape, false);
  // Slightly longer than the 0.3 s fade, so the second half of the hide has run: fade in, unlock,
  // buttons back, dialog off.
  Seconds(0.35f);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"DialogHolder:FadeOut 0.3", "DialogHolder:FadeIn 0.3"}));
  EXPECT_FALSE(Button::locked);
  EXPECT_TRUE(screenButtons->activeSelf());
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(holder->transform()->position(), (Vector3{4, -20, 7}));
  EXPECT_FALSE(dialog->hiding);

  // Shown again, it hides again; DisableStart takes the OK button away.
  dialog->Setup("a", "b", "tBuySoldier", holder, "Pressed", 1);
  dialog->DisableStart();
  EXPECT_FALSE(dialog->button->gameObject()->activeSelf());
  Input::SetKey(KeyCode::Escape, true);
  Frame();
  // One frame with the key down is enough; the hide finishes by itself after the release.
  Input::SetKey(KeyCode::Escape, false);
  Seconds(0.35f);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  // Two hides, each with one fade out and one fade in.
  EXPECT_EQ(Sent().size(), 4u);
}
