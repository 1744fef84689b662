#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "tests/toolkit/layout/LayoutFixture.h"
#include "toolkit/MUI_setup_FontColor.h"
#include "toolkit/MUI_setup_LineBreak.h"
#include "toolkit/MUI_setup_TextArea.h"
#include "toolkit/MUI_setup_TextScale.h"
#include "toolkit/TextSize.h"

using namespace engine;

namespace {
class TextFitTest : public gwtest::LayoutTest {
 protected:
  MUI_setup_LineBreak* Breaker(const std::string& text, float wantedWidth,
                               GameObject* parent = nullptr) {
    TextMesh* tm = Text("Label", parent, text);
    auto* lb = tm->gameObject()->AddComponent<MUI_setup_LineBreak>();
    lb->wantedWidth = wantedWidth;
    return lb;
  }
  static const std::string& Shown(const MUI_setup_LineBreak* lb) {
    return lb->GetComponent<TextMesh>()->text;
  }
};

// Glyphs 1 unit wide except the space, for the justification rule.
class NarrowSpaceFont : public Font {
 public:
  NarrowSpaceFont() : Font("NarrowSpace") {}
  float Advance(char32_t c) const override { return c == U' ' ? 0.8f : 1.0f; }
  bool HasCharacter(char32_t) const override { return true; }
};
}  // namespace

TEST_F(TextFitTest, WrapsGreedilyOnTheFixedFont) {
  struct Case {
    const char* text;
    float width;
    const char* lines;
  };
  const Case cases[] = {
      {"aa bb cc", 6, "aa bb\ncc"},
      // The text's last character does not count when its word is placed.
      {"aa bb cc", 7.5f, "aa bb cc"},
      // A word that exactly reaches the width does not fit.
      {"aa bb cc", 5, "aa\nbb\ncc"},
      // A text that fits is left alone, its breaks included.
      {"aa\n bb  ", 20, "aa\n bb  "},
      // Each piece between breaks is wrapped on its own.
      {"aa bb cc\ndd", 6, "aa bb\ncc\ndd"},
      // A trailing space disappears; a word wider than the line overflows on its own line.
      {"aa bb cc ", 6, "aa bb\ncc"},
      {"abcdefgh ij k", 4, "abcdefgh\nij\nk"},
      {"x abcdefgh", 4, "x\nabcdefgh"},
  };
  for (const Case& c : cases) {
    World::Reset();
    root = CreateGameObject("Root");
    root->SetActive(false);
    MUI_setup_LineBreak* lb = Breaker(c.text, c.width);
    Activate();
    EXPECT_FALSE(lb->GetComponent<Renderer>()->enabled()) << "hidden until wrapped";
    Frames(1);
    EXPECT_TRUE(lb->GetComponent<Renderer>()->enabled());
    EXPECT_EQ(Shown(lb), c.lines) << c.text << " at " << c.width;
  }
}

TEST_F(TextFitTest, LineBreakRemoval) {
  // Single breaks become spaces; paragraph breaks and the text's first and last
  // characters stay; the first n single breaks are kept.
  EXPECT_EQ(TextSize::RemoveSingleLineBreaks("One.\nTwo.\n\nNext.", 0), "One. Two.\n\nNext.");
  EXPECT_EQ(TextSize::RemoveSingleLineBreaks("a\nb\nc\nd", 1), "a\nb c d");
  EXPECT_EQ(TextSize::RemoveSingleLineBreaks("\na\n", 0), "\na\n");
  EXPECT_EQ(TextSize::RemoveSingleLineBreaks("a\n\n\nb", 0), "a\n\n\nb");
  EXPECT_EQ(TextSize::RemoveLineBreaks("a\nb\n\nc", 1), "a\nb  c");
  EXPECT_EQ(TextSize::RemoveLineBreaks("a\nb", 0), "a b");

  // Through the wrapper: removal happens only when the text must be wrapped, and the
  // static switch turns it off everywhere.
  MUI_setup_LineBreak* lb = Breaker("aa\nbb\n\ncc dd ee", 6);
  lb->removeSingleLineBreaks = true;
  MUI_setup_LineBreak* all = Breaker("aa\nbb\n\ncc dd ee", 6);
  all->removeLineBreaks = true;
  all->leaveFirstNbreaks = 1;
  MUI_setup_LineBreak* fits = Breaker("aa\nbb", 6);
  fits->removeLineBreaks = true;
  Activate();
  Frames(1);
  EXPECT_EQ(Shown(lb), "aa bb\n\ncc dd\nee");
  // The doubled space left by two removed breaks places as a word of its own.
  EXPECT_EQ(Shown(all), "aa\nbb \ncc\ndd ee");
  EXPECT_EQ(Shown(fits), "aa\nbb");

  MUI_setup_LineBreak::dontRemoveLineBreaks = true;
  lb->GetComponent<TextMesh>()->text = "aa\nbb\n\ncc dd ee";
  lb->gameObject()->SendMessage("TextChanged");
  MUI_setup_LineBreak::dontRemoveLineBreaks = false;
  EXPECT_EQ(Shown(lb), "aa\nbb\n\ncc dd\nee");
}

TEST_F(TextFitTest, JustifiedLinesAreStretchedByWholeSpaces) {
  MUI_setup_LineBreak* lb = Breaker("aa bb cc dd", 7);
  lb->justifyLines = true;
  Activate();
  Frames(1);
  // The full line gets two spaces after its first word; the last line is not stretched.
  EXPECT_EQ(Shown(lb), "aa   bb\ncc dd");

  TextSize& ts = *lb->ts;
  ts.dict[U' '] = 0.8f;
  struct Case {
    std::vector<std::u32string> words;
    float wordsWidth, width;
    const char* joined;
  };
  const Case cases[] = {
      // 2 / 0.8 = 2.5 rounds down: one space after word 0, one after word 1.
      {{U"aaa", U" bb", U" cc"}, 8, 10, "aaa  bb  cc"},
      // 2.4 / 0.8 = 3: word 0 gets the third space too.
      {{U"aaa", U" bb", U" cc"}, 7.6f, 10, "aaa   bb  cc"},
      // Less than one space missing: nothing changes; a one-word line gets them all.
      {{U"aaa", U" bb"}, 9.5f, 10, "aaa bb"},
      {{U"\nlong"}, 4.4f, 6.4f, "\nlong  "},
      {{}, 0, 10, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ts.JustifyLine(c.words, c.wordsWidth, c.width), c.joined) << c.joined;

  // With a real 0.8-wide space the half is measured, not exact, and still rounds down.
  GameObject* g = Make("Narrow");
  g->AddComponent<MeshRenderer>();
  auto* tm = g->AddComponent<TextMesh>();
  tm->font = std::make_shared<NarrowSpaceFont>();
  TextSize narrow(tm);
  EXPECT_NEAR(narrow.dict[U' '], 0.8f, 1e-5);
  EXPECT_EQ(narrow.JustifyLine({U"aaa", U" bb", U" cc"}, 8, 10), "aaa  bb  cc");
}

TEST_F(TextFitTest, MeasuresCharactersOnceAndAgainAfterTheParentScaleChanges) {
  GameObject* panel = Make("Panel");
  MUI_setup_LineBreak* lb = Breaker("aa bb cc", 6, panel);
  Activate();
  Frames(1);
  ASSERT_EQ(Shown(lb), "aa bb\ncc");
  EXPECT_FLOAT_EQ(lb->ts->dict[U'b'], 1);
  EXPECT_FLOAT_EQ(lb->ts->GetTextWidth("abc"), 3);
  EXPECT_EQ(lb->GetComponent<TextMesh>()->text, "aa bb\ncc") << "measuring restores the text";

  // Twice as wide a parent: widths are measured anew, and the wanted width scales with them.
  panel->transform()->localScale = {2, 1, 1};
  lb->GetComponent<TextMesh>()->text = "aa bb cc";
  lb->gameObject()->SendMessage("BreakNow");
  EXPECT_FLOAT_EQ(lb->lastScale, 2);
  EXPECT_FLOAT_EQ(lb->ts->dict[U'b'], 2);
  EXPECT_FLOAT_EQ(lb->ts->dict[U' '], 2);
  EXPECT_EQ(Shown(lb), "aa bb\ncc");
}

TEST_F(TextFitTest, NonLatinLinesStayWholeOnlyWhenWrappingIsOff) {
  MUI_setup_LineBreak* lb = Breaker("\u4e00\u4e01 \u4e02\u4e03 \u4e04\u4e05", 4);
  Activate();
  Frames(1);
  EXPECT_EQ(Shown(lb), "\u4e00\u4e01\n\u4e02\u4e03\n\u4e04\u4e05");
  MUI_data::lineBreak = false;
  lb->GetComponent<TextMesh>()->text = "\u4e00\u4e01 \u4e02\u4e03 \u4e04\u4e05";
  lb->BreakNow();
  EXPECT_EQ(Shown(lb), "\u4e00\u4e01 \u4e02\u4e03 \u4e04\u4e05");
}

TEST_F(TextFitTest, ARealFontParagraphFitsItsWantedWidth) {
  TextMesh* tm =
      Text("Paragraph", nullptr,
           "Hold the line until the last wave falls, then bank the cash and buy better guns.",
           "DejaVuSans");
  tm->characterSize = 0.5f;
  auto* lb = tm->gameObject()->AddComponent<MUI_setup_LineBreak>();
  lb->wantedWidth = 8;
  Activate();
  Frames(1);
  std::vector<std::string> lines = Str::Split(tm->text, '\n');
  ASSERT_GE(lines.size(), 3u) << tm->text;
  std::vector<std::string> words = Str::Split(
      "Hold the line until the last wave falls, then bank the cash and buy better guns.", ' ');
  size_t next = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::u32string line = Str::DecodeUtf8(lines[i]);
    float shown = tm->LineWidth(line);
    // The last character of the text is not counted when placed, so only the last line
    // may pass the width, by at most that character.
    float allowed =
        lb->wantedWidth + (i + 1 == lines.size() ? tm->LineWidth(line.substr(line.size() - 1)) : 0);
    EXPECT_LE(shown, allowed) << lines[i];
    next += Str::Split(lines[i], ' ').size();
    // Greedy: the next word would not have fitted on this line.
    if (next < words.size()) {
      EXPECT_GE(tm->LineWidth(Str::DecodeUtf8(lines[i] + " " + words[next])),
                lb->wantedWidth - 0.3f);
    }
  }
  EXPECT_EQ(next, words.size());
}

TEST_F(TextFitTest, BoxFittingShrinksOnTheThirdStepAndRestoresFirst) {
  TextMesh* tm = Text("Title", nullptr, "abcd");
  tm->transform()->localScale = {1, 1, 1};
  auto* area = tm->gameObject()->AddComponent<MUI_setup_TextArea>();
  area->W = 2;
  area->H = 10;
  Activate();
  Frames(2);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.y, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 0.5f) << "idle between fits";

  // A shorter text is fitted from the scale the object had at creation.
  tm->text = "abc";
  tm->gameObject()->SendMessage("TextChanged");
  Frames(2);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 0.5f);
  Frames(1);
  EXPECT_NEAR(tm->transform()->localScale.x, 2.0f / 3.0f, 1e-6);
  // Never enlarged beyond it; the box height limits too; "Calculate" fits at once.
  tm->text = "a";
  tm->gameObject()->SendMessage("Calculate");
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 1);
  area->H = 0.25f;
  tm->gameObject()->SendMessage("Calculate");
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 0.25f);
}

TEST_F(TextFitTest, GlyphShapeAndColour) {
  GameObject* parent = Make("Stretched", nullptr, {}, {2, 1, 1});
  TextMesh* tm = Text("Caption", parent, "Hi");
  tm->transform()->localScale = {1, 0.5f, 1};
  tm->color = Color(1, 0, 0, 1);
  auto* scale = tm->gameObject()->AddComponent<MUI_setup_TextScale>();
  tm->gameObject()->AddComponent<MUI_setup_FontColor>();
  Activate();
  Frames(1);
  Vector3 world = tm->transform()->lossyScale();
  EXPECT_FLOAT_EQ(world.x, world.y);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 0.25f);
  EXPECT_EQ(tm->GetComponent<Renderer>()->sharedMaterial()->GetColor("_Color"), Color(1, 0, 0, 1));

  scale->CalculateAuto();
  EXPECT_EQ(tm->fontSize, 30);
  EXPECT_FLOAT_EQ(tm->characterSize, 1);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.y, 0.2f);
  EXPECT_FLOAT_EQ(tm->transform()->localScale.x, 0.1f);
}
