/*
 * Exercises the on-screen log overlay through its static calls and compares the text that ends up
 * in a TextMesh. Messages logged before an overlay exists wait in the static startText and move to
 * the mesh on the overlay's first frame; later ones go straight to the mesh after prefix
 * filtering, wrapping and trimming. The buffer and the instance pointer are static and outlive a
 * single overlay, so a test that needs a fresh start halfway calls ResetAllState and registers the
 * types again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"
#include "toolkit/DevConsole.h"
#include "toolkit/ToolkitTypes.h"

using namespace engine;

namespace {

// On the PC profile's 1920 x 1080 screen, with a fixed-width font of one unit per glyph
// under a parent scaled 100: a line holds 19 characters and the screen 10 lines.
class DevConsoleTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterToolkitTypes();
    Screen::SetDpi(0);  // keeps the font size of the scene
  }
  DevConsole* MakeConsole() {
    GameObject* canvas = CreateGameObject("Canvas");
    canvas->transform()->localScale = {100, 100, 1};
    GameObject* text = CreateGameObject("Text");
    text->transform()->SetParent(canvas->transform(), false);
    mesh = text->AddComponent<TextMesh>();
    mesh->font = Font::LoadAsset("Fixed");
    mesh->fontSize = 10;
    GameObject* holder = CreateGameObject("DevConsole");
    auto* c = holder->AddComponent<DevConsole>();
    c->textUI = mesh;
    return c;
  }
  TextMesh* mesh = nullptr;
};

TEST_F(DevConsoleTest, LinesLoggedBeforeTheOverlayAppearInOrderAndTheBufferIsBounded) {
  DevConsole::Log("first");
  DevConsole::Log("second\n");
  // An empty message adds nothing, not even a line feed, and a message that already ends in a feed
  // gets no second one.
  DevConsole::Log("");
  EXPECT_EQ(DevConsole::startText, "first\nsecond\n");
  MakeConsole();
  Frames(1);
  EXPECT_EQ(mesh->text, "first\nsecond\n");
  EXPECT_TRUE(DevConsole::startText.empty());

  ResetAllState();
  RegisterToolkitTypes();
  std::string line(100, 'x');
  // Each line takes 101 characters with its feed. After ten the buffer holds 1010, so an eleventh
  // is still taken and brings it to 1111; the twelfth finds more than 1023 and is dropped.
  for (int i = 0; i < 12; ++i) DevConsole::Log(line);
  // Each message is taken while the buffer holds 1023 characters or fewer.
  EXPECT_EQ(DevConsole::startText.size(), 11u * 101u);
}

TEST_F(DevConsoleTest, PrefixesFilterIgnoringCaseAndAcceptedLinesReachTheLog) {
  DevConsole* c = MakeConsole();
  c->filterLogPrefixes = {"Net:", "ads "};
  Frames(1);
  DevConsole::Log("NET: connected");
  DevConsole::Log("Ads loaded");
  DevConsole::Log("other");
  EXPECT_EQ(mesh->text, "NET: connected\nAds loaded\n");
  EXPECT_TRUE(Log::Contains("NET: connected"));
  EXPECT_FALSE(Log::Contains("other"));

  c->outputToGUI = false;
  DevConsole::Log("net: only logged");
  EXPECT_TRUE(Log::Contains("net: only logged"));
  EXPECT_EQ(mesh->text, "NET: connected\nAds loaded\n");
}

TEST_F(DevConsoleTest, LongLinesBreakAtSpacesAndAWordWiderThanTheScreenStaysWhole) {
  MakeConsole();
  Frames(1);
  // The first four words make exactly 19 characters. The space at a break opens the next line, so
  // " eeee ffff gggg" is 15 long and adding " hhhh" would make it 20.
  DevConsole::Log("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
  EXPECT_EQ(mesh->text, "aaaa bbbb cccc dddd\n eeee ffff gggg\n hhhh\n");
  DevConsole::Clear();
  std::string word(25, 'w');
  DevConsole::Log(word + " tail");
  EXPECT_EQ(mesh->text, word + "\n tail\n");
  DevConsole::Clear();
  DevConsole::Log(" " + word);  // nothing before the only space: the message stays whole
  EXPECT_EQ(mesh->text, " " + word + "\n");
}

TEST_F(DevConsoleTest, TheOldestLinesGoWhenTheTextOutgrowsTheScreen) {
  MakeConsole();
  Frames(1);
  // The empty line after the last feed uses one of the ten, which leaves nine for messages 5 to
  // 13.
  for (int i = 0; i < 14; ++i) DevConsole::Log("line " + std::to_string(i));
  // Ten lines of 100 pixels fit 1080; the trailing line feed counts as one.
  EXPECT_EQ(mesh->text.rfind("line 5\n", 0), 0u) << mesh->text;
  EXPECT_NE(mesh->text.find("line 13\n"), std::string::npos);
}

TEST_F(DevConsoleTest, SetLogLineReplacesTheFirstLineAndF1ClearsEverything) {
  MakeConsole();
  Frames(1);
  DevConsole::Log("one");
  DevConsole::Log("two");
  DevConsole::SetLogLine("fps 60");
  EXPECT_EQ(mesh->text, "fps 60\ntwo\n");
  // Without a line feed the whole text counts as the first line, and the replacement adds no feed
  // of its own.
  mesh->text = "no line feed";
  DevConsole::SetLogLine("fps 30");
  EXPECT_EQ(mesh->text, "fps 30");

  Input::SetKey(KeyCode::F1, true);
  Frames(1);
  Input::SetKey(KeyCode::F1, false);
  EXPECT_EQ(mesh->text, "");
}

TEST_F(DevConsoleTest, OneOverlayLivesAcrossScenesAndAnInactiveOneDropsMessages) {
  DevConsole* first = MakeConsole();
  TextMesh* firstMesh = mesh;
  MakeConsole();  // a later scene's copy gives way
  Frames(1);
  EXPECT_EQ(DevConsole::instance.Get(), first);
  // An inactive overlay still counts as the instance, so the message is neither shown nor kept in
  // startText for later.
  first->gameObject()->SetActive(false);
  EXPECT_TRUE(DevConsole::IsLogging());
  DevConsole::Log("dropped");
  EXPECT_EQ(firstMesh->text, "");
  EXPECT_TRUE(DevConsole::startText.empty());
  Destroy(first->gameObject());
  Frames(1);
  EXPECT_FALSE(DevConsole::IsLogging());
}

TEST_F(DevConsoleTest, TheFontSizeFollowsTheScreenDensityOnce) {
  Screen::SetDpi(96);  // 2.5 mm = 9.45 pixels
  MakeConsole();
  Frames(1);
  EXPECT_EQ(mesh->fontSize, 9);
  // At 254 dots per inch 2.5 mm would be 25 pixels, so a size still at 9 shows that it is not
  // computed again.
  Screen::SetDpi(254);
  Frames(1);
  EXPECT_EQ(mesh->fontSize, 9);
}

}  // namespace
