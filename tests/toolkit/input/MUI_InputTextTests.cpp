/*
 * Drives text fields through clicks, keys and typed characters, and checks the stored text, the
 * cursor and the part shown in the mesh. A click makes a field the current input owner; characters
 * are then inserted at the cursor, less those the font cannot show, until a line feed, a press
 * elsewhere or a call ends the input. On the phone profile the click opens the device keyboard and
 * the field takes over its text. Some changes show up a frame later, so the steps between actions
 * and checks matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/io/Device.h"
#include "tests/toolkit/input/TextFieldSupport.h"
#include "toolkit/ClipboardHelper.h"

using namespace engine;
using gwtest::TextFieldTest;

namespace {
using K = KeyCode;
}

TEST_F(TextFieldTest, EditingKeysMoveTheCursorAndChangeTheText) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0});
  Frame();
  ClickOn(f);
  ASSERT_TRUE(f->IsTakingInput());
  EXPECT_EQ(MUI_InputText::currentInputOwner.Get(), f);

  Type("hello");
  EXPECT_EQ(f->text(), "hello");
  // The rows run in order and each starts from the text and cursor the one before it left, so a
  // row cannot be moved or removed alone. Typing "hello" put the cursor at 5.
  struct Step {
    const char* what;
    K key;  // None: type `typed` instead
    const char* typed;
    const char* text;
    int cursor;
  } steps[] = {
      {"left twice, then a letter", K::LeftArrow, nullptr, "hello", 4},
      {"", K::LeftArrow, nullptr, "hello", 3},
      {"", K::None, "X", "helXlo", 4},
      {"home", K::Home, nullptr, "helXlo", 0},
      {"backspace at the start does nothing", K::None, "\b", "helXlo", 0},
      {"delete takes the character after the cursor", K::Delete, nullptr, "elXlo", 0},
      {"end", K::End, nullptr, "elXlo", 5},
      {"delete at the end does nothing", K::Delete, nullptr, "elXlo", 5},
      {"right at the end does nothing", K::RightArrow, nullptr, "elXlo", 5},
      {"backspace", K::None, "\b", "elXl", 4},
      {"up goes to the start", K::UpArrow, nullptr, "elXl", 0},
      {"down goes to the end", K::DownArrow, nullptr, "elXl", 4},
  };
  for (const Step& s : steps) {
    if (s.key == K::None)
      Type(s.typed);
    else
      Key(s.key);
    EXPECT_EQ(f->text(), s.text) << s.what;
    EXPECT_EQ(Cursor(f), s.cursor) << s.what;
  }
  // A line feed ends the input of an ordinary field and is not inserted.
  Type("a\nbc");
  // The letters after the line feed are dropped with it, although they came in the same frame.
  EXPECT_EQ(f->text(), "elXla");
  Frame();
  EXPECT_FALSE(f->IsTakingInput());
  EXPECT_FALSE(MUI_InputText::currentInputOwner);
  Type("zz");
  EXPECT_EQ(f->text(), "elXla");
}

TEST_F(TextFieldTest, TheVisiblePartScrollsWithTheCursor) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0});  // ten characters wide
  Frame();
  ClickOn(f);
  Type("abcdefghijklmno");
  // The cursor stays at the right edge.
  EXPECT_EQ(Shown(f), "fghijklmno");
  // Fifteen characters in a field of ten leave the first five out of view.
  EXPECT_EQ(f->firstVisibleTextIndex, 5);
  GameObject* cursor = f->textMeshCursor->gameObject();
  EXPECT_NEAR(cursor->transform()->position().x, 2.5f - f->cursorSize / 2, 1e-4);
  // Back to the first visible character: still in view.
  for (int i = 0; i < 9; ++i) Key(K::LeftArrow);
  // Nine steps back from 15 give 6, still to the right of the first visible index 5.
  EXPECT_EQ(Cursor(f), 6);
  EXPECT_EQ(f->firstVisibleTextIndex, 5);
  // One further scrolls back by half the field.
  Key(K::LeftArrow);
  EXPECT_EQ(f->firstVisibleTextIndex, 0);
  EXPECT_EQ(Shown(f), "abcdefghij");
  // The cursor stands after five characters of 0.5, which is x = 0, less half its own width.
  EXPECT_NEAR(cursor->transform()->position().x, -2.5f + 5 * 0.5f - f->cursorSize / 2, 1e-4);
  // A held arrow repeats every scrollSpeed (0.15 s) of game time.
  Input::SetKey(K::RightArrow, true);
  Frames(1);
  EXPECT_EQ(Cursor(f), 6);
  // Eight more frames of 1/60 s make 0.133 s since the first move, still short of 0.15. The next
  // two bring it to 0.167 s, and the cursor moves once.
  Frames(8);
  EXPECT_EQ(Cursor(f), 6);
  Frames(2);  // past 0.15 s
  EXPECT_EQ(Cursor(f), 7);
  Input::SetKey(K::RightArrow, false);
  Frame();
  // When input ends the start of the text shows again.
  ClickAt({6, 4});
  EXPECT_FALSE(f->IsTakingInput());
  EXPECT_EQ(Shown(f), "abcdefghij");
}

TEST_F(TextFieldTest, PasswordsShowDotsAndKeepTheirLetters) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0});
  f->passwordInput = true;
  Frame();
  ClickOn(f);
  Type("abc");
  EXPECT_EQ(Shown(f), "\u2022\u2022\u2022");
  EXPECT_EQ(f->text(), "abc");
  // Revealing it is a redraw of the same text.
  f->passwordInput = false;
  // Changing the flag alone does not touch the mesh; the redraw has to be asked for.
  f->UpdateText();
  EXPECT_EQ(Shown(f), "abc");
  // The typed password must not turn up in any captured log line.
  for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find("abc"), std::string::npos);
}

TEST_F(TextFieldTest, PressingTheFieldMovesTheCursorAndAPressElsewhereEndsInput) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0});
  f->SetText("abcdef");
  Frame();
  ClickOn(f);
  EXPECT_EQ(Cursor(f), 6);
  // Each character is 0.5 wide from x = -2.5; the cursor goes to the nearest boundary.
  struct {
    // The offset from the left edge is divided by 0.5 and rounded: 1.2 gives 2.4 and so 2, 1.3
    // gives 2.6 and so 3. The press at x = 2 would be boundary 9, but the text ends at 6 and the
    // cursor is held there.
    float x;
    int cursor;
  } presses[] = {{-2.5f + 1.2f, 2}, {-2.5f + 1.3f, 3}, {-2.5f + 0.1f, 0}, {2.0f, 6}};
  for (auto& p : presses) {
    Frames(4);
    ClickAt({p.x, 0});
    Frame();
    EXPECT_EQ(Cursor(f), p.cursor) << p.x;
    EXPECT_TRUE(f->IsTakingInput());
  }
  Frames(4);
  MouseDown(ScreenPoint({6, 4}));
  // Checked before the button is released: the press itself ends the input, not the click.
  EXPECT_FALSE(f->IsTakingInput());
  MouseUp();
  EXPECT_EQ(f->text(), "abcdef");
}

TEST_F(TextFieldTest, TabGoesToTheNextFieldAndFromTheLastToTheFirst) {
  GameObject* screen = CreateGameObject("Screen");
  GameObject* fields = CreateGameObject("Fields");
  fields->transform()->SetParent(screen->transform(), false);
  MUI_InputText* a = MakeField("A", {0, 2, 0}, fields->transform());
  MUI_InputText* b = MakeField("B", {0, 0, 0}, fields->transform());
  MUI_InputText* c = MakeField("C", {0, -2, 0}, fields->transform());
  MUI_InputText* hidden = MakeField("Hidden", {0, -3, 0}, fields->transform());
  // The hidden field comes after C, so Tab from C has to pass over it to wrap around to A.
  hidden->gameObject()->SetActive(false);
  Frame();
  ClickOn(a);
  struct {
    MUI_InputText* next;
    const char* typed;
  } steps[] = {{b, "b"}, {c, "c"}, {a, "a"}};
  for (auto& s : steps) {
    Key(K::Tab);
    Seconds(0.2f);
    EXPECT_TRUE(s.next->IsTakingInput()) << s.next->name();
    Type(s.typed);
  }
  EXPECT_EQ(a->text(), "a");
  EXPECT_EQ(b->text(), "b");
  EXPECT_EQ(c->text(), "c");
  EXPECT_FALSE(b->IsTakingInput());
  EXPECT_FALSE(c->IsTakingInput());
}

TEST_F(TextFieldTest, PastingAndTypingKeepOnlyWhatTheFontShows) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0}, nullptr, 20, "DejaVuSans");
  Frame();
  ClickOn(f);
  // Pasting drops the emoji on its way into the text; the clipboard itself keeps it, as the last
  // check shows.
  ClipboardHelper::SetClipBoard("x\U0001F600y");
  Key(K::Insert);
  EXPECT_EQ(f->text(), "xy");
  Type("\u4E2Dz");  // DejaVu Sans has no Chinese characters
  EXPECT_EQ(f->text(), "xyz");
  // The developer console's key is ignored only right after the field appears.
  Seconds(0.3f);
  Type("`");
  EXPECT_EQ(f->text(), "xyz`");
  // Switching the field off and on makes it newly appeared again, so this time the backquote is
  // dropped and the w kept. The text itself survives.
  f->gameObject()->SetActive(false);
  f->gameObject()->SetActive(true);
  ClickOn(f);
  Type("`w");
  EXPECT_EQ(f->text(), "xyz`w");
  EXPECT_EQ(ClipboardHelper::clipBoard(), "x\U0001F600y");
}

TEST_F(TextFieldTest, TheCursorBlinksWhileInputRunsAndGoesWithIt) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0});
  Frame();
  ClickOn(f);
  ASSERT_TRUE(f->textMeshCursor);
  GameObject* cursor = f->textMeshCursor->gameObject();
  EXPECT_EQ(cursor->name, "Cursor");
  EXPECT_EQ(f->textMeshCursor->text, "|");
  EXPECT_TRUE(cursor->activeSelf());
  // Frames of 1/60 s until the cursor shows as `on`.
  auto until = [&](bool on) {
    int n = 0;
    // The limit of 200 frames, about 3.3 s, ends the loop if the cursor stops blinking, and the
    // comparison then fails instead of the test hanging.
    while (cursor->activeSelf() != on && n < 200) {
      Frame();
      ++n;
    }
    return n / 60.0f;
  };
  EXPECT_NEAR(until(false), 0.8f, 1.5f / 60) << "visible for 0.8 s";
  EXPECT_NEAR(until(true), 0.6f, 1.5f / 60) << "hidden for 0.6 s";
  EXPECT_NEAR(until(false), 0.8f, 1.5f / 60);
  f->SetKeyboardInputActive(false);
  Frame();
  // The cursor object exists for as long as input runs; it is destroyed, not just hidden, so
  // nothing should hold on to it.
  EXPECT_FALSE(f->textMeshCursor);
  EXPECT_EQ(GameObject::Find("Cursor"), nullptr);
}

TEST_F(TextFieldTest, TheTouchKeyboardTakesTheTextWithoutEmojiOrRestoresItWhenCancelled) {
  Device::UseProfile("phone");
  MUI_InputText* f = MakeField("Field", {0, 0, 0});
  f->SetText("old");
  f->passwordInput = true;
  f->emailInput = true;
  Frame();
  ClickOn(f);
  auto kb = TouchScreenKeyboard::visible();
  ASSERT_NE(kb, nullptr);
  EXPECT_TRUE(kb->secure);
  EXPECT_EQ(kb->type, TouchScreenKeyboardType::EmailAddress);
  EXPECT_EQ(kb->text, "old");
  Seconds(0.4f);
  kb->text = "new\U0001F600!";
  kb->Finish();
  Frame();
  // The finished text replaces the old one whole, without the emoji, and ends the input in the
  // same frame.
  EXPECT_EQ(f->text(), "new!");
  EXPECT_FALSE(f->IsTakingInput());

  // With the keyboard's own line hidden the field shows what is typed; a cancel puts the
  // text back as it was.
  f->hideTouchScreenKbdInput = true;
  Frames(4);
  ClickOn(f);
  kb = TouchScreenKeyboard::visible();
  ASSERT_NE(kb, nullptr);
  EXPECT_TRUE(kb->inputHidden);
  Seconds(0.4f);
  kb->text = "typed";
  Frame();
  EXPECT_EQ(f->text(), "typed");
  kb->Cancel();
  Frame();
  // While the keyboard was open the field already held "typed", so the cancel has to bring back
  // the text from when the input began.
  EXPECT_EQ(f->text(), "new!");
  EXPECT_FALSE(f->IsTakingInput());
}

TEST_F(TextFieldTest, SetUpMistakesAreLoggedAndTheFieldStillWorks) {
  MUI_InputText* f = MakeField("Field", {0, 0, 0}, nullptr, 10, "Fixed", false);
  f->textMesh->alignment = TextAlignment::Center;
  Frame();
  EXPECT_TRUE(Log::Contains("MUI_setup_TextArea required for text size"));
  EXPECT_TRUE(Log::Contains("textMesh - Alignment - supportowany tylko Left"));
  // Without a text area component the width cannot be taken from it, and the field falls back to
  // 10.
  EXPECT_FLOAT_EQ(f->textMeshFieldWidth, 10);
  f->SetKeyboardInputActive(true);
  Type("typed");
  EXPECT_EQ(f->text(), "typed");
  // Refused for an ordinary field: this entry point belongs to the line of the on-screen keyboard.
  f->AddScreenKeyboardInput(U'q');
  EXPECT_TRUE(Log::Contains("AddScreenKeyboardInput - only for InputOfScreenKeyboard"));
}
