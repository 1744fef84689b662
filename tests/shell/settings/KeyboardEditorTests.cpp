#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "tests/shell/settings/KeyboardTestSupport.h"

using namespace engine;
using S = KbdShortcut;

// The editor window of the fixture scene, driven through frames and the clicks its line
// buttons receive from the toolkit.
class KeyboardEditorTest : public gwtest::KeyboardTest {
 protected:
  static constexpr float kStep = 0.25f;  // exact in binary: click times compare exactly

  void SetUp() override {
    KeyboardTest::SetUp();
    Open();
  }
  void Open() {
    Resources::SetDataPath(GW_TEST_FIXTURES "/keyboard");
    SceneManager::LoadScene("keyboardEditor");
    window = GameObject::Find("KeyboardWindow");
    ASSERT_NE(window, nullptr);
    editor = window->GetComponent<Window_KeyboardCustomization>();
    Step();
  }
  void Step(int n = 1) { Frames(n, kStep); }
  GameObject* Line(int i) { return editor->shortcutLines.at(static_cast<size_t>(i))->gameObject(); }
  std::string LineText(int i) { return editor->shortcutLines.at(static_cast<size_t>(i))->text; }
  void Click(int i) { Line(i)->SendMessage("Click"); }
  void DoubleClick(int i) {
    Click(i);
    Step();
    Click(i);
  }
  void PressKey(KeyCode k) {
    Input::SetKey(k, true);
    Step();
    Input::SetKey(k, false);
    Step();
  }

  GameObject* window = nullptr;
  Window_KeyboardCustomization* editor = nullptr;
};

TEST_F(KeyboardEditorTest, LinesAreLaidOutFromTheTemplate) {
  ASSERT_EQ(editor->shortcutLines.size(), 14u);
  for (int i = 0; i < 14; ++i) {
    EXPECT_FLOAT_EQ(Line(i)->transform()->position().y, 2.0f - 0.5f * static_cast<float>(i)) << i;
    EXPECT_EQ(Line(i)->transform()->parent()->gameObject()->name, "Lines");
    EXPECT_TRUE(Line(i)->activeInHierarchy());
  }
  EXPECT_EQ(LineText(0), "Esc  -  Back");
  EXPECT_EQ(LineText(6), "Left Ctrl  -  Recruit menu");
  EXPECT_EQ(LineText(13), "Down arrow  -  Scroll down");
  EXPECT_FALSE(GameObject::Find("KeyboardWindow/Lines/Line"));  // template hidden
  EXPECT_FALSE(GameObject::Find("KeyboardWindow/Lines/NextLine"));
  EXPECT_TRUE(GameObject::Find("KeyboardWindow/CloseToSettings"));
  EXPECT_FALSE(GameObject::Find("KeyboardWindow/CloseToIngame"));
}

TEST_F(KeyboardEditorTest, DoubleClickThenKeyRebinds) {
  DoubleClick(0);
  EXPECT_EQ(editor->selectedIndex, 0);
  EXPECT_EQ(LineText(0), "Press a key...  -  Back");
  EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::None);

  PressKey(KeyCode::F1);
  EXPECT_EQ(editor->selectedIndex, -1);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::F1);
  EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::F1);
  EXPECT_EQ(LineText(0), "F1  -  Back");
  EXPECT_EQ(LineText(1), "(no key)  -  Keyboard help");
  EXPECT_TRUE(window->activeSelf());
}

TEST_F(KeyboardEditorTest, EscapeCanBeBoundWithoutClosingTheWindow) {
  KeyboardShortcuts::SetCustomShortcutKey(S::Back, KeyCode::Backspace);
  DoubleClick(2);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::ShowHidePanel), KeyCode::Escape);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::Backspace);

  // Rebinding Back to Escape: the press that binds it does not close the window either.
  DoubleClick(0);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::Escape);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::ShowHidePanel), KeyCode::None);
  EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);

  // The next press is the back key again: the window closes and saves.
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(window->activeSelf());
  RestartGame();
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::ShowHidePanel), KeyCode::None);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::Escape);
}

TEST_F(KeyboardEditorTest, ClickTiming) {
  // A second click on another line 0.25 s later edits the first line.
  Click(2);
  Step();
  Click(5);
  EXPECT_EQ(editor->selectedIndex, 2);
  // A click while waiting ends the waiting and restores the back key.
  Click(7);
  EXPECT_EQ(editor->selectedIndex, -1);
  EXPECT_EQ(editor->firstClickIndex, -1);
  EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);
  EXPECT_EQ(LineText(2), "Tab  -  Show or hide the panel");

  // Exactly 0.5 s apart is no double click, and the pending click is gone.
  Click(4);
  Step(2);
  Click(4);
  EXPECT_EQ(editor->selectedIndex, -1);
  EXPECT_EQ(editor->firstClickIndex, -1);
  Click(4);  // a fresh first click
  EXPECT_EQ(editor->firstClickIndex, 4);

  // Indices outside the lines are ignored.
  editor->OnClickShortcut(14);
  editor->OnClickShortcut(-1);
  EXPECT_EQ(editor->firstClickIndex, 4);
  EXPECT_EQ(editor->selectedIndex, -1);
}

TEST_F(KeyboardEditorTest, ThePrimaryMouseButtonIsNoKey) {
  DoubleClick(9);
  Input::SetMouseButton(0, true);
  Input::SetKey(KeyCode::Mouse0, true);
  Step();
  EXPECT_EQ(editor->selectedIndex, 9);
  Input::SetMouseButton(0, false);
  Input::SetKey(KeyCode::Mouse0, false);
  // Two keys in one frame: the lower code wins.
  Input::SetKey(KeyCode::U, true);
  Input::SetKey(KeyCode::B, true);
  Step();
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Upgrade), KeyCode::B);
}

TEST_F(KeyboardEditorTest, ClosingSavesOnlyChanges) {
  window->SetActive(false);
  EXPECT_FALSE(PlayerPrefs::HasKey("shortcuts"));

  window->SetActive(true);
  GameObject::Find("KeyboardWindow/Reset")->SendMessage("Click");
  GameObject::Find("KeyboardWindow/CloseToSettings")->SendMessage("Click");
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(
      PlayerPrefs::GetString("shortcuts"),
      R"({"shortcuts":{"Back":27,"KeyboardHelp":282,"ShowHidePanel":9,"SpeedUp":270,)"
      R"("SpeedDown":269,"Pause":19,"SpawnMenu":306,"SwitchGrenade":32,"Heal":308,"Upgrade":122,)"
      R"("ScrollLeft":276,"ScrollRight":275,"ScrollUp":273,"ScrollDown":274}})");
}

TEST_F(KeyboardEditorTest, RebindSurvivesARestartOfTheGame) {
  DoubleClick(8);
  PressKey(KeyCode::H);
  EXPECT_EQ(LineText(8), "H  -  Heal");
  PressKey(KeyCode::Escape);  // the back button closes the window, which saves
  EXPECT_FALSE(window->activeSelf());

  RestartGame();
  SceneManager::LoadScene("keyboardEditor");
  window = GameObject::Find("KeyboardWindow");
  editor = window->GetComponent<Window_KeyboardCustomization>();
  Step();
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Heal), KeyCode::H);
  EXPECT_EQ(LineText(8), "H  -  Heal");
}

TEST_F(KeyboardEditorTest, OpenedFromTheBattleClosesBackToIt) {
  window->SetActive(false);
  Window_KeyboardCustomization::OnOpeningFromShortcut();
  window->SetActive(true);
  EXPECT_TRUE(GameObject::Find("KeyboardWindow/CloseToIngame"));
  EXPECT_FALSE(GameObject::Find("KeyboardWindow/CloseToSettings"));
  DoubleClick(1);
  window->SetActive(false);  // closed while a line waits: the back key comes back
  EXPECT_FALSE(Window_KeyboardCustomization::openingFromShortcut);
  EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);
}
