/*
 * Checks how fonts are found and how text is measured with them. The fixture builds a text object
 * from a font name and a string, and the tests read its size from the renderer's bounds, which
 * follow the text and the object's scale. Names that match no font give the fixed font and a log
 * line, so loading still returns something usable.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrueTypeFont.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class FontTest : public gwtest::WorldTest {
 protected:
  TextMesh* MakeText(const std::string& font, const std::string& text) {
    GameObject* g = CreateGameObject("Text");
    g->AddComponent<MeshRenderer>();
    auto* tm = g->AddComponent<TextMesh>();
    tm->font = Font::LoadAsset(font);
    tm->text = text;
    return tm;
  }
  // Needs a Renderer on the same object, which MakeText adds before the text.
  static float Width(const TextMesh* tm) { return tm->GetComponent<Renderer>()->bounds().size().x; }
};
}  // namespace

TEST_F(FontTest, FixedFontLaysOutWholeUnits) {
  TextMesh* tm = MakeText("Fixed", "abc\nde");
  tm->characterSize = 0.5f;
  tm->transform()->localScale = {2, 2, 1};
  Bounds b = tm->GetComponent<Renderer>()->bounds();
  EXPECT_FLOAT_EQ(b.size().x, 3);  // 3 glyphs x 0.5 units x scale 2
  EXPECT_FLOAT_EQ(b.size().y, 2);  // 2 lines
  tm->text = "abcdef";
  EXPECT_FLOAT_EQ(Width(tm), 6);  // bounds follow the text at once
}

TEST_F(FontTest, DejaVuMeasuresFromItsOwnMetrics) {
  std::shared_ptr<Font> f = Font::LoadAsset("DejaVuSans");
  ASSERT_NE(dynamic_cast<TrueTypeFont*>(f.get()), nullptr) << "fonts-dejavu-core must be installed";
  // Compares pointers: both spellings must give the same font object.
  EXPECT_EQ(Font::LoadAsset("DejaVuSans.ttf"), f);  // cached, extension optional
  // A proportional font: "W" is far wider than "i"; the space is neither 0 nor 1 em.
  EXPECT_GT(f->Advance(U'W'), 2 * f->Advance(U'i'));
  EXPECT_GT(f->Advance(U' '), 0.2f);
  EXPECT_LT(f->Advance(U' '), 0.5f);
  EXPECT_GT(f->LineHeight(), 1.0f);
  EXPECT_TRUE(f->HasCharacter(U'é'));
  EXPECT_FALSE(f->HasCharacter(U'\u4e00'));

  TextMesh* shortText = MakeText("DejaVuSans", "Hello");
  TextMesh* longText = MakeText("DejaVuSans", "Hello world");
  // The longer text adds a space and five letters; four widths of "o" is a loose lower bound for
  // them.
  EXPECT_GT(Width(longText), Width(shortText) + 4 * f->Advance(U'o'));
  // A width of 5 would mean one whole unit per letter, as in a fixed-width layout.
  EXPECT_NE(Width(shortText), 5.0f);
}

TEST_F(FontTest, UnknownOrPathLikeNamesFallBackToTheFixedFont) {
  for (const char* name :
       {"NoSuchFont", "../../etc/passwd", "/usr/share/fonts/truetype/dejavu/DejaVuSans"}) {
    // Cleared on each pass so that a line logged for an earlier name cannot satisfy the check.
    Log::ClearCaptured();
    EXPECT_EQ(Font::LoadAsset(name)->name, "Fixed") << name;
    EXPECT_TRUE(Log::Contains("not found")) << name;
  }
  // Unlike LoadAsset, building from bytes has no fallback: bad data gives null and a log line.
  EXPECT_EQ(TrueTypeFont::FromBytes("Junk", "not a font at all"), nullptr);
  EXPECT_TRUE(Log::Contains("Font 'Junk': not a TrueType font"));
}
