/*
 * Runs short scripts through the scenario runner and checks the text it prints, the error it
 * keeps, and the frames and time that pass. The fixture registers the types and makes two objects
 * to read; its tests build a runner on the shared stream, pass scripts to RunText and then look at
 * the stream, the error or the engine's statics. Two tests need no such world: one parses command
 * lines into options, the other holds the README's command table against the runner's own.
 */
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Translate.h"
#include "shell/translation/Trl.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class ScenarioRunnerTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterAllTypes();
    // Two objects to read, one named with a blank; the start scene itself moves on.
    CreateGameObject("SaveWrapper")->AddComponent<SaveWrapper>();
    CreateGameObject("Main Camera")->AddComponent<Camera>();
  }
  // Outlives the runners that write to it, and the text adds up over several RunText calls of one
  // test.
  std::ostringstream out;
};
}  // namespace

TEST_F(ScenarioRunnerTest, RunsCommandsAndPrintsWhatItReads) {
  ScenarioRunner r(out);
  ASSERT_TRUE(
      r.RunText("# comment\n"
                "frames 3\n"
                "timescale 0.5\n"
                "seconds 2\n"
                "pref set Cash int 42\n"
                "pref get Cash int\n"
                "expect-out pref Cash = 42\n"
                "print SaveWrapper\n"
                "print \"Main Camera\"\n"))
      << r.error();
  // 3 frames plus 2 seconds of 60 frames make 123: the time scale does not change how many frames
  // "seconds" runs.
  EXPECT_EQ(Time::frameCount(), 123);
  // Game time does follow the scale: 3 / 60 = 0.05 before it is set, then 2 * 0.5 = 1.0. The
  // tolerance takes up the rounding of many small float steps.
  EXPECT_NEAR(Time::time(), 3 / 60.0 + 1.0, 1e-4);
  EXPECT_NE(out.str().find("pref Cash = 42"), std::string::npos);
  EXPECT_NE(out.str().find("SaveWrapper active=True\n  SaveWrapper enabled=True"),
            std::string::npos);
}

TEST_F(ScenarioRunnerTest, SeedReplaysTheSameDraws) {
  ScenarioRunner r(out);
  ASSERT_TRUE(r.RunText("seed 7\n")) << r.error();
  float first = Random::value();
  // The draw above has moved the generator on, so the same value can come back only if the second
  // "seed 7" restarts the sequence.
  ASSERT_TRUE(r.RunText("frames 2\nseed 7\n")) << r.error();
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::seed(), 7u);
}

TEST_F(ScenarioRunnerTest, AFailingCommandNamesItsLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The prefix is the name given to RunText and a line number counted from 1; only the first
  // script fails on its second line. The last two show that a huge duration and NaN are refused by
  // value.
  for (const Case& c :
       {Case{"frames 1\nfly away\n", "s:2: unknown command \"fly\""},
        Case{"frames x\n", "s:1: usage: frames N"},
        Case{"pref set Cash 5\n", "s:1: usage: pref set KEY int|float|string VALUE"},
        Case{"touch left 1\n",
             "s:1: usage: touch down ID X Y; touch move ID X Y; touch up ID; "
             "touch cancel ID"},
        Case{"expect-log never said\n", "s:1: no log line contains \"never said\""},
        Case{"send Nobody Hit 1\n", "s:1: no object \"Nobody\""},
        Case{"print SaveWrapper SaveWrapper.nothing\n",
             "s:1: SaveWrapper has no field \"nothing\""},
        Case{"scene nowhere\n", "s:1: no scene \"nowhere\""},
        Case{"seed lucky\n", "s:1: usage: seed N"},
        Case{"screenshot shot.png\n",
             "s:1: screenshot needs a window (run with a display, or under xvfb-run)"},
        Case{"seconds 1e30\n", "s:1: seconds needs a duration"},
        Case{"timescale NaN\n", "s:1: timescale needs a number of 0 or more"}}) {
    ScenarioRunner r(out);
    EXPECT_FALSE(r.RunText(c.script, "s"));
    EXPECT_EQ(r.error(), c.error);
  }
}

TEST(GameAppArgs, FlagsAndBadValues) {
  GameApp::Options o;
  std::string err;
  const char* good[] = {"gravewatch", "--headless", "--data-dir", "/tmp/x", "--profile",
                        "phone",      "--frames",   "5",          "--seed", "4294967295"};
  ASSERT_TRUE(GameApp::ParseArgs(10, const_cast<char**>(good), o, err));
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.profile, "phone");
  EXPECT_EQ(o.frames, 5);
  // This is 2^32 - 1, the largest 32-bit unsigned value, which a signed int could not hold.
  EXPECT_EQ(o.seed, 4294967295u);
  GameApp::Options o3;
  const char* badSeed[] = {"gravewatch", "--seed", "-1"};
  EXPECT_FALSE(GameApp::ParseArgs(3, const_cast<char**>(badSeed), o3, err));
  EXPECT_EQ(err, "--seed needs a number from 0 to 4294967295, not \"-1\"");
  GameApp::Options o2;
  const char* bad[] = {"gravewatch", "--frames", "many"};
  EXPECT_FALSE(GameApp::ParseArgs(3, const_cast<char**>(bad), o2, err));
  EXPECT_EQ(err, "--frames needs a count, not \"many\"");
  const char* sized[] = {"gravewatch", "--window", "1600x900"};
  GameApp::Options o5;
  ASSERT_TRUE(GameApp::ParseArgs(3, const_cast<char**>(sized), o5, err));
  EXPECT_EQ(o5.windowWidth, 1600);
  EXPECT_EQ(o5.windowHeight, 900);
  EXPECT_FALSE(o5.headless);
  // "10x10" has the right form and is refused too, so the size itself counts; the others lack a
  // number or the x.
  for (const char* v : {"big", "1600x", "x900", "10x10", "1600*900"}) {
    const char* badSize[] = {"gravewatch", "--window", v};
    GameApp::Options o4;
    EXPECT_FALSE(GameApp::ParseArgs(3, const_cast<char**>(badSize), o4, err)) << v;
    EXPECT_EQ(err, std::string("--window needs a size such as 1280x720, not \"") + v + "\"");
  }
}

TEST_F(ScenarioRunnerTest, ATranslationWithBytesThatAreNotUtf8PrintsAsValidText) {
  // A downloaded translation holding a Latin-1 byte, shown on a label that is printed.
  Trl::SetLanguageFromText("tBad = caf\xE9\n continued \xFF\n", false);
  GameObject* g = CreateGameObject("Label");
  g->AddComponent<TextMesh>()->text = "tBad";
  g->AddComponent<Translate>()->TranslateText();
  GameObject* raw = CreateGameObject("Raw");
  raw->AddComponent<TextMesh>()->text = "a\xC0z";  // set by code, never checked
  ScenarioRunner r(out);
  EXPECT_TRUE(r.RunText("print Label TextMesh.text\nprint Raw TextMesh.text\n")) << r.error();
  // The blank opening the second line marks a continuation: it is dropped and the parts are joined
  // by a newline, printed as a backslash and n. EF BF BD is U+FFFD, the replacement character,
  // here one for each bad byte.
  EXPECT_NE(out.str().find("Label TextMesh.text = \"caf\xEF\xBF\xBD\\ncontinued \xEF\xBF\xBD\""),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("Raw TextMesh.text = \"a\xEF\xBF\xBDz\""), std::string::npos);
  Trl::ResetForTests();
}

TEST_F(ScenarioRunnerTest, AFrameBudgetStopsAScriptThatWouldRunLonger) {
  ScenarioRunner r(out);
  r.SetFrameBudget(100);
  // The first two commands run 60 + 30 = 90 frames, and 20 more would make 110. The third is
  // refused whole, so the count stays at 90 and does not run up to 100.
  EXPECT_FALSE(r.RunText("frames 60\nseconds 0.5\nframes 20\n", "s"));
  EXPECT_EQ(r.error(), "s:3: the scenario would run more than 100 frames");
  EXPECT_EQ(Time::frameCount(), 90);
}

TEST_F(ScenarioRunnerTest, PrefGetWithoutAKindNamesTheStoredOne) {
  ScenarioRunner r(out);
  ASSERT_TRUE(
      r.RunText("pref set Cash int 42\npref set Name string Ann\npref set F float 0.5\n"
                "pref get Cash\npref get Name\npref get F\npref get Cash string\n"
                "pref get Nobody\n"))
      << r.error();
  // Without a kind, the stored kind is printed before the value. Asking for the int as a string
  // gives an empty value, unlike a missing key, which prints "absent". Comparing the whole stream
  // also shows that "pref set" prints nothing.
  EXPECT_EQ(out.str(),
            "pref Cash = int 42\npref Name = string Ann\npref F = float 0.5\npref Cash = \n"
            "pref Nobody absent\n");
}

TEST(ScenarioCommands, TheReadmeTableMatchesTheCommandTable) {
  // The README's rows, without their Markdown: `code` marks and escaped bars.
  std::ifstream in(GW_SOURCE_DATA_DIR "/../README.md");
  ASSERT_TRUE(in) << "README.md";
  auto plain = [](std::string s) {
    s = Str::Replace(s, "\\|", "|");
    return Str::Replace(s, "`", "");
  };
  std::vector<std::string> readme;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // Each "## " heading sets the flag anew, so the section ends at the next one; a "### " heading
    // does not match and leaves it alone.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Scenario files";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    // "| forms | effect |": the split falls at the first bar that is not escaped.
    size_t split = 2;
    while ((split = line.find('|', split)) != std::string::npos && line[split - 1] == '\\') ++split;
    ASSERT_NE(split, std::string::npos) << line;
    // For "| `seed N` | sets |" the split is at 11 of 19 characters: 9 characters from 2 hold the
    // forms, 6 from 12 the effect. The second length leaves out one last character, so a row must
    // end right at its closing bar.
    readme.push_back(plain(Str::Trim(line.substr(2, split - 2))) + " -> " +
                     plain(Str::Trim(line.substr(split + 1, line.size() - split - 2))));
  }
  std::vector<std::string> table;
  for (const auto& c : ScenarioRunner::Commands())
    table.push_back(Str::Join(c.forms, " / ") + " -> " + c.effect);
  // The vectors are compared in order, so a row that is moved, missing or doubled on either side
  // fails as well as a reworded one.
  EXPECT_EQ(readme, table);
  // --help lists every row.
  std::string help = ScenarioRunner::HelpText();
  for (const auto& c : ScenarioRunner::Commands())
    EXPECT_NE(help.find(Str::Join(c.forms, " / ")), std::string::npos) << c.forms[0];
}
