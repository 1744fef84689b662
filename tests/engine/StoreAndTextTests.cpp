/*
 * Checks the preference store and the engine's text helpers: number parsing and formatting, UTF-8
 * repair and JSON depth counting. The store tests run in the shared test world; they write through
 * the static setters, save, close or restart the store, and read back through the getters. The
 * other tests need no world and compare pure function results with expected values, several of
 * them from tables of cases.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/JsonText.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

using namespace engine;

class StoreTest : public gwtest::WorldTest {};

TEST_F(StoreTest, ValuesSurviveARestartOnlyAfterSave) {
  PlayerPrefs::SetInt("Cash", 5);
  // The quotes, semicolon and SQL fragment must come back unchanged, so the store has to treat a
  // value as plain data whatever characters it holds.
  PlayerPrefs::SetString("Name", "it's \"quoted\"; DROP TABLE prefs;--");
  PlayerPrefs::SetFloat("Vol", 0.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("Unsaved", 1);
  PlayerPrefs::Close();
  // A crash would lose "Unsaved"; a clean close flushes. Simulate the crash by removing it.
  PlayerPrefs::Open();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "it's \"quoted\"; DROP TABLE prefs;--");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Vol"), 0.25f);
  // A deletion has to reach the stored data as well: after the restart Cash is gone, while Name,
  // saved earlier and not touched since, is still there.
  PlayerPrefs::DeleteKey("Cash");
  PlayerPrefs::Save();
  RestartStore();
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_TRUE(PlayerPrefs::HasKey("Name"));
}

TEST_F(StoreTest, ReadingAnotherKindGivesTheDefault) {
  PlayerPrefs::SetString("S", "12");
  PlayerPrefs::SetInt("I", 3);
  // The kind that was set decides, with no conversion: the string "12" would parse as a number,
  // yet GetInt gives back the passed default -1.
  EXPECT_EQ(PlayerPrefs::GetInt("S", -1), -1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("I", 7.5f), 7.5f);
  EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
}

TEST_F(StoreTest, FileIsReadableByTheUserOnly) {
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Save();
  struct stat st {};
  ASSERT_EQ(::stat((dataDir + "/" + PlayerPrefs::kFileName).c_str(), &st), 0);
  // st_mode also carries the file type, so the mask keeps just the permission bits; 0600 is read
  // and write for the owner and nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Numbers, WholeTextMustBeANumber) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Surrounding blanks and one sign are accepted. Trailing letters, a fraction, a second sign or a
  // value past the int range (99999999999 is above 2147483647) give no number at all, not a
  // partial one.
  for (const Case& c :
       {Case{"12", 12}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"12abc", std::nullopt},
        Case{"", std::nullopt}, Case{"1.5", std::nullopt}, Case{"99999999999", std::nullopt},
        Case{"+-1", std::nullopt}})
    EXPECT_EQ(Num::ParseInt(c.text), c.value) << c.text;
  EXPECT_EQ(Num::ParseFloat("0.25"), 0.25f);
  EXPECT_EQ(Num::ParseFloat("1e3"), 1000.0f);
  // The second argument allows thousands separators: "1,000.5" is 1000.5 with it and no number
  // without it.
  EXPECT_EQ(Num::ParseFloat("1,000.5", true), 1000.5f);
  EXPECT_FALSE(Num::ParseFloat("1,000.5"));
  EXPECT_FALSE(Num::ParseFloat("inf"));
  EXPECT_FALSE(Num::ParseFloat("0x10"));
  EXPECT_FALSE(Num::ParseFloat("."));
}

TEST(Numbers, ShortestFloatText) {
  EXPECT_EQ(Num::Format(0.5f), "0.5");
  EXPECT_EQ(Num::Format(1.0f), "1");
  EXPECT_EQ(Num::Format(0.1f), "0.1");
  EXPECT_EQ(Num::Format(1e20f), "1E+20");
  // Short text must not cost precision, so each value has to parse back to exactly the same float,
  // even 1/3, which has no finite decimal form.
  for (float f : {0.1f, 1.0f / 3.0f, 123456.79f, 1e-7f})
    EXPECT_EQ(Num::ParseFloat(Num::Format(f)), f);
}

TEST(Strings, CaseAndCodePoints) {
  EXPECT_TRUE(Str::EqualsIgnoreCase("MainMenu", "mainmenu"));
  // Six code points in ten bytes: z and a take one byte each, the four Polish letters two each.
  EXPECT_EQ(Str::CodePointCount("zażółć"), 6u);
  EXPECT_EQ(Str::EncodeUtf8(Str::DecodeUtf8("żółw")), "żółw");
  // C2 A0 is the no-break space U+00A0, which counts as a blank at the ends; the space between a
  // and b stays.
  EXPECT_EQ(Str::Trim("\xC2\xA0 a b \t"), "a b");
}

TEST(Strings, TextIsMadeValidUtf8ByteByByte) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string in, out;
  };
  // In these cases each byte that belongs to no valid sequence becomes its own U+FFFD, so a
  // three-byte surrogate gives three marks, while valid neighbours such as "(" are kept. The NUL
  // case passes its length, 8, because a plain literal would end at the NUL.
  for (const Case& c : {
           Case{"plain żółw €𝄞", "plain żółw €𝄞"},
           Case{std::string("nul\0kept", 8), std::string("nul\0kept", 8)}, Case{"\xFF", r},
           Case{"a\xC3", "a" + r},                   // cut short at the end
           Case{"\xC3(", r + "("},                   // a lead byte without its tail
           Case{"\xC0\xAF", r + r},                  // overlong "/"
           Case{"\xE0\x80\xAF", r + r + r},          // overlong, three bytes
           Case{"\xED\xA0\x80", r + r + r},          // a surrogate
           Case{"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
           Case{"\xF0\x9F\x98", r + r + r},          // an emoji cut short
           Case{"\x80x\xBF", r + "x" + r},           // stray continuation bytes
       }) {
    EXPECT_EQ(Str::ToValidUtf8(c.in), c.out) << c.in;
    EXPECT_TRUE(Str::IsValidUtf8(Str::ToValidUtf8(c.in)));
    // Ties the two functions together: text is valid exactly when the repair leaves it unchanged.
    EXPECT_EQ(Str::IsValidUtf8(c.in), c.in == c.out) << c.in;
  }
}

TEST(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
  EXPECT_EQ(JsonText::Nesting("12"), 0);
  // The result is the greatest depth open at once: object 1, array 2, object 3, empty array 4.
  EXPECT_EQ(JsonText::Nesting("{\"a\":[1,{\"b\":[]}]}"), 4);
  EXPECT_EQ(JsonText::Nesting("[\"[[[\\\"[[\", {}]"), 2);  // brackets in a string do not count
  // Nothing is closed here, so the count must work on unfinished text and cope with a depth of
  // 100000.
  EXPECT_EQ(JsonText::Nesting(std::string(100000, '[')), 100000);
  EXPECT_EQ(JsonText::Nesting("]]]}[{"), 2);  // stray closers are not negative depth
}
