// The game's on-screen keyboard (data/templates/ScreenKeyboard.json) pressed key by key
// through the input hub.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/toolkit/input/TextFieldSupport.h"
#include "toolkit/MUI_ScreenKeyboard.h"
#include "toolkit/MUI_Show_ScreenKeyboard.h"

using namespace engine;
using gwtest::TextFieldTest;

namespace {

// Each test gets a fresh keyboard and an empty field above it. The field is a child of the screen
// that the keyboard hides while open, so it is inactive during typing and must still take the
// result.
class ScreenKeyboardTest : public TextFieldTest {
 protected:
  void SetUp() override {
    TextFieldTest::SetUp();
    GameObject* kb = Instantiate(*Template::LoadAsset("ScreenKeyboard"));
    // A fatal failure in SetUp keeps the test body from running, so the tests need no null checks
    // for the keyboard.
    ASSERT_NE(kb, nullptr);
    keyboard = kb->GetComponent<MUI_ScreenKeyboard>();
    screen = CreateGameObject("Screen");
    field = MakeField("Field", {0, 3, 0}, screen->transform());
    Frame();
  }
  // Show receives the field to edit, the label for the line and the object to hide behind the
  // keyboard; the two frames let the line start taking input before keys are pressed.
  void Open(const std::string& label = "E-mail") {
    keyboard->Show(field, label, screen);
    Frames(2);
  }
  // Presses the key of that name where it shows.
  void Press(const std::string& keyName) {
    Transform* k = MUI_ScreenKeyboard::FindObject(keyboard->gameObject(), keyName)->transform();
    ASSERT_NE(k, nullptr) << keyName;
    // The click goes to the place of the key's collider on the screen, so a key that is covered or
    // lies off its place fails here, which a direct call to OnKeyPressed would not notice.
    ClickOn(k->gameObject()->GetComponent<BoxCollider>());
    Frame();
  }
  void PressAll(const std::vector<std::string>& keys) {
    for (const auto& k : keys) Press(k);
  }
  std::string Line() const { return keyboard->inputText->text(); }
  std::string Label(const std::string& keyName) const {
    return MUI_ScreenKeyboard::FindObject(keyboard->gameObject(), keyName)
        ->GetComponentInChildren<TextMesh>(true)
        ->text;
  }

  MUI_ScreenKeyboard* keyboard = nullptr;
  GameObject* screen = nullptr;
  MUI_InputText* field = nullptr;
};

}  // namespace

TEST_F(ScreenKeyboardTest, EachPageTypesIntoTheLineAndEnterWritesItBack) {
  // Keys go by their letter on every page, so on the first symbol page q types 1. On the second
  // page six keys give four characters, because a key without a symbol there, such as g, types
  // nothing. In the address two backspaces remove the dot and the space, and ".cd" follows "a@b".
  struct {
    const char* what;
    std::vector<std::string> keys;
    const char* typed;
  } cases[] = {
      {"letters", {"h", "i"}, "hi"},
      {"shift stays on after a letter", {"SHIFT", "a", "b"}, "AB"},
      {"shift pressed again", {"SHIFT", "a", "SHIFT", "b"}, "Ab"},
      {"first symbol page", {"SYMBOLS", "q", "w", "a", "z", "m"}, "12_!,"},
      {"second symbol page", {"SYMBOLS", "SHIFT", "q", "w", "a", "s", "g", "l"}, "#/$~"},
      {"back to the first page and to letters",
       {"SYMBOLS", "SHIFT", "SHIFT", "p", "SYMBOLS", "p"},
       "0p"},
      {"an address", {"a", "@", "b", " ", ".", "BACKSPACE", "BACKSPACE", ".", "c", "d"}, "a@b.cd"},
  };
  for (auto& c : cases) {
    // The line starts with the text of the field, so what the case before wrote has to be cleared.
    field->SetText("");
    Open();
    EXPECT_FALSE(screen->activeSelf()) << "the screen behind it is hidden";
    EXPECT_TRUE(keyboard->inputText->IsTakingInput());
    PressAll(c.keys);
    EXPECT_EQ(Line(), c.typed) << c.what;
    Press("ENTER");
    EXPECT_FALSE(keyboard->gameObject()->activeSelf()) << c.what;
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(field->text(), c.typed) << c.what;
  }
}

TEST_F(ScreenKeyboardTest, KeyLabelsFollowThePage) {
  Open();
  EXPECT_EQ(Label("q"), "q");
  EXPECT_EQ(Label("SYMBOLS"), "#12");
  GameObject* shift = MUI_ScreenKeyboard::FindObject(keyboard->gameObject(), "SHIFT");
  EXPECT_TRUE(keyboard->iconSHIFT->activeSelf());
  EXPECT_FALSE(keyboard->textSHIFT->gameObject()->activeSelf());
  Press("SHIFT");
  EXPECT_EQ(Label("q"), "Q");
  Press("SYMBOLS");
  EXPECT_EQ(Label("q"), "1");
  EXPECT_EQ(Label("SYMBOLS"), "aB");
  EXPECT_FALSE(keyboard->iconSHIFT->activeSelf());
  // The label names the page the key leads to, not the one showing: "#/" on the first symbol page
  // and "12" on the second.
  EXPECT_EQ(keyboard->textSHIFT->text, "#/");
  Press("SHIFT");
  EXPECT_EQ(Label("q"), "#");
  EXPECT_EQ(Label("g"), " ");
  EXPECT_EQ(keyboard->textSHIFT->text, "12");
  EXPECT_NE(shift, nullptr);
  // Every opening starts on the letters without shift.
  keyboard->CancelKeyboard();
  Open();
  EXPECT_EQ(Label("q"), "q");
  EXPECT_FALSE(keyboard->shiftMode);
}

TEST_F(ScreenKeyboardTest, ThePasswordLineIsMaskedAndALineBreakIsNotWrittenBack) {
  field->passwordInput = true;
  field->SetText("ab");
  Open("Password");
  EXPECT_TRUE(keyboard->inputText->passwordInput);
  EXPECT_EQ(keyboard->inputLabel->text, "Password");
  PressAll({"c"});
  // The line started with the field's "ab", hence three dots after a single key.
  EXPECT_EQ(keyboard->inputText->textMesh->text, "\u2022\u2022\u2022");
  // Typed keys reach the line only where it allows them; there a line feed is kept.
  Type("x");
  EXPECT_EQ(Line(), "abc");
  keyboard->inputText->SetAllowInputInScreenKeyboard();
  Type("d\n");
  EXPECT_EQ(Line(), "abcd\n");
  EXPECT_TRUE(keyboard->gameObject()->activeSelf()) << "a typed line feed alone keeps it open";
  Press("ENTER");
  // The line held "abcd" and a feed; the feed is taken off when the text is written back.
  EXPECT_EQ(field->text(), "abcd");
}

TEST_F(ScreenKeyboardTest, CancelLeavesTheFieldAndAMissingFieldOnlyHidesTheKeyboard) {
  field->SetText("kept");
  Open();
  PressAll({"x", "y"});
  keyboard->CancelKeyboard();
  Frame();
  EXPECT_EQ(field->text(), "kept");
  EXPECT_TRUE(screen->activeSelf());

  // With no field to write to, the keyboard does not open and the screen is not left hidden.
  keyboard->Show(nullptr, "label", screen);
  EXPECT_FALSE(keyboard->gameObject()->activeSelf());
  EXPECT_TRUE(screen->activeSelf());
  // Switched on by hand, the keyboard still has no field, so closing it can only hide it.
  keyboard->gameObject()->SetActive(true);
  Frame();
  keyboard->CloseKeyboard();
  EXPECT_FALSE(keyboard->gameObject()->activeSelf());
  EXPECT_EQ(field->text(), "kept");
}

TEST_F(ScreenKeyboardTest, AFieldForTheOnScreenKeyboardOnlyOpensItOnATouchDevice) {
  Device::UseProfile("phone");
  field->onlySoftwareKeyboard = true;
  GameObject* opener = CreateGameObject("OpenKeyboard");
  opener->transform()->SetParent(field->transform(), false);
  auto* show = opener->AddComponent<MUI_Show_ScreenKeyboard>();
  show->keyboard = keyboard;
  show->inputField = field;
  show->inputLabel = "tCloudEmail";
  show->hideScreen = screen;
  // The label is passed as a key and goes through this hook before it is shown. The angle brackets
  // prove that the hook was used.
  MUI_InputText::translateText = [](const std::string& key) { return "<" + key + ">"; };
  ClickOn(field);
  ASSERT_TRUE(keyboard->gameObject()->activeSelf());
  EXPECT_EQ(keyboard->inputLabel->text, "<tCloudEmail>");
  EXPECT_FALSE(field->IsTakingInput());
  EXPECT_EQ(TouchScreenKeyboard::visible(), nullptr)
      << "the keyboard's line opens no device keyboard";
  Frames(2);
  PressAll({"o", "k"});
  Press("ENTER");
  EXPECT_EQ(field->text(), "ok");

  // On the PC edition the same field takes typed keys.
  Device::UseProfile("pc");
  Frames(4);
  ClickOn(field);
  EXPECT_TRUE(field->IsTakingInput());
  EXPECT_FALSE(keyboard->gameObject()->activeSelf());
}

TEST_F(ScreenKeyboardTest, MissingKeysAndUnknownNamesAreLogged) {
  GameObject* bare = CreateGameObject("Bare");
  bare->AddComponent<MUI_ScreenKeyboard>();
  Frame();
  EXPECT_TRUE(Log::Contains("Can't find key button for key q"));
  EXPECT_TRUE(Log::Contains("Can't find key button for key SHIFT"));
  EXPECT_TRUE(Log::Contains("Can't find key button for key SYMBOLS"));
  EXPECT_TRUE(Log::Contains("inputText missing"));
  // Sent to the complete keyboard, so the message comes from the name and not from a missing key.
  keyboard->OnKeyPressed("?");
  EXPECT_TRUE(Log::Contains("Unknown key"));
  // The bare keyboard's messages are still captured and would fail the check below.
  Log::ClearCaptured();
  // The game's keyboard has every key.
  Open();
  EXPECT_FALSE(Log::Contains("Can't find key"));
}
