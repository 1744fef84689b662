/*
 * Exercises the static configuration store: parsing of key=value lines, lookups, typed getters,
 * load callbacks and the text kept in PlayerPrefs under "LoadedGameConfig". A first lookup or
 * PreInit loads the stored text, or the built-in one if nothing is stored, and puts the developer
 * lines in front. A test that needs another base text must therefore store it before the first
 * lookup, or call ResetForTests to force a new load. LoadedConfigFromNet replaces the base text at
 * any time and stores it for the next run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/ShellTypes.h"
#include "shell/config/GameConfig.h"
#include "tests/support/Growth.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Platform.h"

using namespace engine;
using Entries = std::vector<GameConfig::Entry>;

class GameConfigTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterShellTypes();
  }
  void WriteDevMode(const std::string& text) {
    // Binary mode writes the \r\n and \n of the test texts unchanged on every platform. The
    // temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(dataDir + "/dev_mode", std::ios::binary) << text;
  }
};

TEST_F(GameConfigTest, LineRules) {
  struct Row {
    const char* rule;
    std::string text;
    Entries entries;
    // The text expected here is what remains after the slash cut: "X/Y = 3" is cut to "X", which
    // has no =, so "X" is reported.
    const char* error;  // expected error line, nullptr for none
  };
  const std::string bad = "GameConfig - incorrect line without = : ";
  const Row rows[] = {
      {"plain pair", "GamesPromoVer=7", {{"GamesPromoVer", "7"}}, nullptr},
      {"key and value trimmed", "  Key \t=  some value  ", {{"Key", "some value"}}, nullptr},
      {"note after a number", "X = 5 // five", {{"X", "5"}}, nullptr},
      {"slash inside a word", "X = either/or", {{"X", "either"}}, nullptr},
      {"address with a note keeps all",
       "X = https://a.example/p // note",
       {{"X", "https://a.example/p // note"}},
       nullptr},
      {"http address whole", "X = http://a.example/p/q", {{"X", "http://a.example/p/q"}}, nullptr},
      {"ftp address whole, any case",
       "X = FTP://a.example/f",
       {{"X", "FTP://a.example/f"}},
       nullptr},
      {"only the first slash counts", "X = a/b/http://c", {{"X", "a"}}, nullptr},
      {"comment line skipped", "// X = 1", {}, nullptr},
      {"indented comment line skipped", "   // X = 1", {}, nullptr},
      {"empty and blank lines skipped", "\n   \n\t\n", {}, nullptr},
      {"key alone is an error", "KeyAlone", {}, "KeyAlone"},
      {"slash cut can remove the =", "X/Y = 3", {}, "X"},
      {"line starting with = has an empty key", "= v", {{"", "v"}}, nullptr},
      {"value keeps further =", "A = b=c = d", {{"A", "b=c = d"}}, nullptr},
      {"CRLF lines", "A=1\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}, nullptr},
      {"leading byte-order mark removed",
       "\xEF\xBB\xBF"
       "First=1\nSecond=2",
       {{"First", "1"}, {"Second", "2"}},
       nullptr},
      {"duplicates kept in order", "K=1\nk=2", {{"K", "1"}, {"k", "2"}}, nullptr},
      {"bad line does not stop the rest", "A=1\nnope\nB=2", {{"A", "1"}, {"B", "2"}}, "nope"},
  };
  for (const Row& r : rows) {
    // Clearing per row keeps the error of one bad line from counting for the next row.
    Log::ClearCaptured();
    // ReadConfigValues also puts developer lines in front of the given text, so these exact lists
    // hold only while this test writes no dev_mode file.
    EXPECT_EQ(GameConfig::ReadConfigValues(r.text), r.entries) << r.rule;
    if (r.error)
      EXPECT_TRUE(Log::Contains(bad + r.error)) << r.rule;
    else
      EXPECT_FALSE(Log::Contains(bad)) << r.rule;
  }
}

TEST_F(GameConfigTest, BuiltInTextIsTheBaseUntilADownloadIsStored) {
  EXPECT_EQ(GameConfig::GetConfigValue("gamespromover"), "7");
  // The count covers the whole built-in text, so adding or removing an entry there must change
  // this number too.
  EXPECT_EQ(GameConfig::Values()->size(), 8u);
  EXPECT_TRUE(GameConfig::GetConfigValue("GamesPromoFile").ends_with("/GamesPromo/GamesPromo.txt"));
  EXPECT_TRUE(GameConfig::HaveConfigValue("LINK_WWW"));
  EXPECT_FALSE(GameConfig::HaveConfigValue("GameID"));
  EXPECT_FALSE(GameConfig::IsLoaded());  // the first load is no download

  // Without the reset the values already loaded would go on answering and the stored text below
  // would not be read.
  GameConfig::ResetForTests();
  PlayerPrefs::SetString("LoadedGameConfig",
                         "GameID = 12\nGamesPromo_A = 1\ngamespromo_b = 2\nOther=3");
  // Stored text replaces the built-in text whole and is not merged with it: GamesPromoVer is now
  // empty instead of "7".
  EXPECT_EQ(GameConfig::GetConfigValue("GamesPromoVer"), "");
  EXPECT_EQ(GameConfig::GetConfigValueAsInt("gameid"), 12);
  TwoStringArrays p = GameConfig::GetConfigKeysAndValuesStartingWith("GAMESPROMO_");
  // The prefix is matched without regard to case, but the keys come back in their own spelling and
  // in file order.
  EXPECT_EQ(p.keys, (std::vector<std::string>{"GamesPromo_A", "gamespromo_b"}));
  EXPECT_EQ(p.values, (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(GameConfig::IsLoaded());
}

TEST_F(GameConfigTest, DeveloperModeLinesStandInFrontInReverseOrder) {
  WriteDevMode("X=1\r\nX=2\n// dev note\nOnlyDev=yes");
  PlayerPrefs::SetString("LoadedGameConfig", "X=0\nY=base\nX=9");
  EXPECT_EQ(GameConfig::GetConfigValue("x"), "2");
  // Each developer line goes to the very front, so the last one written comes first: OnlyDev, X=2,
  // X=1, then the base lines X=0, Y and X=9. A single lookup takes the first match, here "2".
  EXPECT_EQ(GameConfig::GetConfigValues("X"), (std::vector<std::string>{"2", "1", "0", "9"}));
  EXPECT_EQ(GameConfig::GetConfigValue("Y"), "base");
  EXPECT_EQ(GameConfig::GetConfigValue("OnlyDev"), "yes");
  EXPECT_EQ(GameConfig::GetConfigValues("missing"), std::vector<std::string>{});

  // A download replaces the base text whole; the developer lines are read again in front.
  GameConfig::LoadedConfigFromNet("Y=net\nX=net");
  EXPECT_EQ(GameConfig::GetConfigValues("X"), (std::vector<std::string>{"2", "1", "net"}));
  EXPECT_EQ(GameConfig::GetConfigValue("Y"), "net");
  // An empty download leaves only the developer lines.
  GameConfig::LoadedConfigFromNet("");
  // The three are X=1, X=2 and OnlyDev; the note line makes no entry.
  EXPECT_EQ(GameConfig::Values()->size(), 3u);
}

TEST_F(GameConfigTest, TypedGettersNeverFail) {
  struct Row {
    const char* value;  // nullptr: key absent
    int asInt;
    bool asBool;
    float asFloat;
    bool intError, floatError;
  };
  // A value must be a number as a whole, so "12abc" gives 0 and an error. "99999999999" is too
  // large for an int but fine as a float, and only the float getter accepts the comma in
  // "1,000.5". An empty or absent value gives zero without an error line.
  const Row rows[] = {
      {"12", 12, true, 12.0f, false, false},
      {"12abc", 0, false, 0.0f, true, true},
      {"-3", -3, true, -3.0f, false, false},
      {"0", 0, false, 0.0f, false, false},
      {"word", 0, false, 0.0f, true, true},
      {"1.5", 0, false, 1.5f, true, false},
      {"1,000.5", 0, false, 1000.5f, true, false},
      {"99999999999", 0, false, 99999999999.0f, true, false},
      {"", 0, false, 0.0f, false, false},
      {nullptr, 0, false, 0.0f, false, false},
  };
  for (const Row& r : rows) {
    // Each row needs a fresh load, or the values of the row before would still answer.
    GameConfig::ResetForTests();
    PlayerPrefs::SetString("LoadedGameConfig", r.value ? std::string("V = ") + r.value : "Other=1");
    std::string v = r.value ? r.value : "";
    Log::ClearCaptured();
    EXPECT_EQ(GameConfig::GetConfigValueAsInt("v"), r.asInt) << v;
    EXPECT_EQ(Log::Contains("GetConfigValueAsInt(v) - value is not int: " + v), r.intError) << v;
    Log::ClearCaptured();
    EXPECT_EQ(GameConfig::GetConfigValueAsBool("v"), r.asBool) << v;
    // The bool getter reads the value as an int and tests it against zero, so -3 is true, "1.5" is
    // false, and the error line names GetConfigValueAsInt.
    EXPECT_EQ(Log::Contains("GetConfigValueAsInt(v) - value is not int: " + v), r.intError) << v;
    Log::ClearCaptured();
    EXPECT_FLOAT_EQ(GameConfig::GetConfigValueAsFloat("v"), r.asFloat) << v;
    EXPECT_EQ(Log::Contains("GetConfigValueAsFloat(v) - value is not float: " + v), r.floatError)
        << v;
  }
}

TEST_F(GameConfigTest, CallbacksRunInRegistrationOrderAfterEveryLoad) {
  std::vector<std::string> calls;
  int a = GameConfig::RegisterConfigValuesDownloadedCallback([&] { calls.push_back("a"); });
  int b = GameConfig::RegisterConfigValuesDownloadedCallback([&] { calls.push_back("b"); });
  // Passing an existing token adds a second callback under it. That callback keeps its own place
  // in the order, after b, and does not move up next to a.
  GameConfig::RegisterConfigValuesDownloadedCallback([&] { calls.push_back("a2"); }, a);
  GameConfig::RegisterConfigValuesDownloadedCallback(nullptr);  // empty entries are skipped
  EXPECT_NE(a, b);

  // The first load runs the callbacks as well, although it does not count as a download for
  // IsLoaded. A second load here would double the list of calls.
  GameConfig::PreInit();
  GameConfig::PreInit();  // loads once
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a2"}));

  calls.clear();
  GameConfig::LoadedConfigFromNet("K=1");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a2"}));
  EXPECT_TRUE(GameConfig::IsLoaded());

  // Both registrations under one token go at once.
  calls.clear();
  GameConfig::UnregisterConfigValuesDownloadedCallback(a);
  GameConfig::LoadedConfigFromNet("K=2");
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

  // A callback may unregister itself while the list runs.
  calls.clear();
  // Captured by reference, because the token is known only when the register call returns, before
  // the load that runs the callback.
  int self = 0;
  self = GameConfig::RegisterConfigValuesDownloadedCallback([&] {
    calls.push_back("self");
    GameConfig::UnregisterConfigValuesDownloadedCallback(self);
  });
  GameConfig::LoadedConfigFromNet("K=3");
  GameConfig::LoadedConfigFromNet("K=4");
  // The load of K=3 runs b and self; by K=4 self is gone and only b runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "self", "b"}));
}

TEST_F(GameConfigTest, DownloadIsStoredAndServesTheNextRun) {
  WriteDevMode("Dev=1");
  // A download before any lookup: the later first lookup parses nothing more.
  int flushes = PlayerPrefs::flushCount();
  // The literal is split after the byte-order mark because the D that follows is a hex digit and
  // would be read as part of the \xBF escape.
  GameConfig::LoadedConfigFromNet(
      "\xEF\xBB\xBF"
      "DoubleRewardDisabled=\nGamesPromoVer=8");
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  // A key with an empty value still counts as present. Finding it also shows that the byte-order
  // mark did not stick to the first key.
  EXPECT_TRUE(GameConfig::HaveConfigValue("DoubleRewardDisabled"));
  EXPECT_EQ(GameConfig::GetConfigValue("GamesPromoVer"), "8");
  EXPECT_EQ(GameConfig::GetConfigValue("Dev"), "1");

  RestartStore();
  GameConfig::ResetForTests();
  Platform::ResetForTests();
  // The built-in text says 7, so 8 can only come from the text the download stored. Reading it
  // back is no download, so IsLoaded is false again.
  EXPECT_EQ(GameConfig::GetConfigValue("GamesPromoVer"), "8");
  EXPECT_EQ(GameConfig::GetConfigValue("Dev"), "1");
  EXPECT_FALSE(GameConfig::IsLoaded());
}

TEST(GameConfigIndexOf, FirstOccurrence) {
  EXPECT_EQ(GameConfig::IndexOf("a=b=c", '='), 1);
  EXPECT_EQ(GameConfig::IndexOf("abc", '='), -1);
  EXPECT_EQ(GameConfig::IndexOf("", '='), -1);
}

TEST_F(GameConfigTest, ManyDeveloperModeLinesParseInLinearTime) {
  auto parse = [](int lines) {
    std::string dev;
    for (int i = 0; i < lines; ++i) dev += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // Setting the contents directly leaves file reading out of the measured time.
    Platform::dev_mode_contents = dev;
    Entries e = GameConfig::ReadConfigValues("Base=1");
    ASSERT_EQ(e.size(), static_cast<size_t>(lines) + 1);
    // With 1500 lines the front entry is K1499, the last line written, and Base stays at the very
    // end.
    EXPECT_EQ(e.front(),
              (GameConfig::Entry{"K" + std::to_string(lines - 1), std::to_string(lines - 1)}));
    EXPECT_EQ(e.back(), (GameConfig::Entry{"Base", "1"}));
  };
  // Linear work grows about 8 times for 8 times the lines, quadratic work about 64 times. A limit
  // of 30 lies between the two and leaves room for timing noise.
  EXPECT_LT(gwtest::GrowthForEightTimesTheInput(parse, 1500), 30);
}

TEST_F(GameConfigTest, BytesThatAreNotUtf8AreReplacedInKeysAndValues) {
  // \xFF can never occur in UTF-8, and the \xC3 below starts a two-byte character that is cut off.
  // Each becomes U+FFFD, the bytes EF BF BD.
  Platform::dev_mode_contents = "Dev\xFF=on";
  Entries e = GameConfig::ReadConfigValues("Link_WWW=https://example.com/\xC3");
  EXPECT_EQ(e,
            (Entries{{"Dev\xEF\xBF\xBD", "on"}, {"Link_WWW", "https://example.com/\xEF\xBF\xBD"}}));
}
