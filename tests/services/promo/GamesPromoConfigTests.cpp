/*
 * Tests how the promotion's text becomes a list of games, and how that text is downloaded and
 * stored per version in PlayerPrefs. GamesPromoConfig asks for its settings through callbacks that
 * read the fixture's PromoSetup, so a test edits a field there and then parses or loads again.
 * Parsing tests hand text straight to ReadConfig, while loading tests go through the test server
 * and run frames until the request has ended. The list is static state, so a further run of the
 * game is played by ResetForTests, then Init, then Load.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "services/promo/GamesPromoConfig.h"
#include "tests/services/ContentTestSupport.h"
#include "toolkit/Platform.h"

using namespace engine;
using gwtest::ContentTest;
using Game = GamesPromoConfig::GameInfo;

namespace {
// The promotion as the main menu sets it up: a language and a configuration.
struct PromoSetup {
  std::string language = "EN";
  std::map<std::string, std::string> config = {{"GameID", "gravewatch"}};
  std::vector<bool> newsletter;  // what the newsletter delegate was told

  // The callbacks capture this and read the fields when called, so later edits to language or
  // config take effect without another Init. In return, this object has to stay alive for as long
  // as GamesPromoConfig may call them.
  void Init() {
    GamesPromoConfig::Init(
        [this] { return language; }, [this](bool on) { newsletter.push_back(on); },
        [this](const std::string& k) { return config.count(k) ? config[k] : ""; },
        [this](const std::string& prefix) {
          // Keys and values run in parallel: entry i of one belongs to entry i of the other.
          TwoStringArrays r;
          for (const auto& [k, v] : config)
            if (k.starts_with(prefix)) {
              r.keys.push_back(k);
              r.values.push_back(v);
            }
          return r;
        });
  }
};

class GamesPromoConfigTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    setup.config["GamesPromoFile"] = Address("/GamesPromo/GamesPromo.txt");
    setup.config["GamesPromoVer"] = "7";
    setup.Init();
    // Set by hand because parsing tests never load, yet picture names are resolved against this
    // folder. A real load puts the server's address in its place.
    GamesPromoConfig::configPath = "https://cdn.example/GamesPromo/GamesPromo.txt";
  }
  // The reference points into the static list, so it must not be used as the old result once Read
  // is called again.
  const std::vector<Game>& Read(const std::string& text) {
    GamesPromoConfig::ReadConfig(text);
    return *GamesPromoConfig::games;
  }
  // Gives an empty vector both when there is no list and when the list has no games; tests that
  // care about the difference look at the optional itself.
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    if (GamesPromoConfig::games)
      for (const auto& g : *GamesPromoConfig::games) ids.push_back(g.ID);
    return ids;
  }
  // Frames until the promotion's download (if any) ended.
  static void Load() {
    // Ends when the request is over, whether or not it brought a list, so callers check the result
    // themselves. A timeout fails the test, but the assertion leaves just this function, not the
    // calling test.
    GamesPromoConfig::GetGames();
    Frames(1);
    ASSERT_TRUE(gwtest::FramesUntil([] {
      GamesPromoConfig::GetGames();
      return GamesPromoConfig::initialized && !GamesPromoConfig::configRequest;
    }));
  }
  PromoSetup setup;
};

// The two games differ in their links: alpha can be had from Google alone, while bravo has a web
// page and so stays listed for any store.
const char* kList =
    "NewGameID=bravo\n"
    "ID=alpha\n"
    "Title=Alpha Siege\n"
    "Info_EN=Hold the line\n"
    "Icon=alpha.png\n"
    "Screen=alpha1.png\n"
    "Screen=alpha2.png\n"
    "GoogleLink=https://play.example/alpha\n"
    "ID=bravo\n"
    "Title=Bravo Run\n"
    "OpenLink=https://bravo.example\n";
}  // namespace

TEST_F(GamesPromoConfigTest, TextsComeInThePlayersLanguageWithEnglishForTheRest) {
  // The order of lines matters here. Title_EN comes before Title_PL and must be replaced by it,
  // while Descr_PL comes before Descr_EN and must survive it. The doubled backslash puts a literal
  // \n into the file, which parsing turns into a line break; the lower-case "en" suffix must count
  // as English too.
  const std::string list =
      "ID=alpha\nGoogleLink=https://play.example/alpha\n"
      "Title_EN=Alpha Siege\nTitle_PL=Oblezenie Alfa\nTitle_DE=Alpha Belagerung\n"
      "Info_EN=Hold the line\n"
      "Descr_PL=Pierwsza linia\\nDruga linia\nDescr_EN=First line\\nSecond line\n"
      "NewLabel_en=New!\n";
  struct Case {
    const char* language;
    const char* title;
    const char* descr;
  } cases[] = {
      {"EN", "Alpha Siege", "First line\nSecond line"},
      {"PL", "Oblezenie Alfa",
       "Pierwsza linia\nDruga linia"},  // English came later: it fills nothing
      {"GE", "Alpha Belagerung", "First line\nSecond line"},  // the list writes German "DE"
      {"RU", "Alpha Siege", "First line\nSecond line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    setup.language = c.language;
    const auto& games = Read(list);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].title, c.title);
    EXPECT_EQ(games[0].descr, c.descr);
    EXPECT_EQ(games[0].info, "Hold the line");
    EXPECT_EQ(games[0].newLabel, "New!");
  }
}

TEST_F(GamesPromoConfigTest, OnlyGamesWithALinkOfThisStoreOrAWebPageAreListed) {
  setup.config["GamesPromo_NewGameID"] = "charlie";
  const auto& games =
      Read(std::string(kList) +
           "ID=gravewatch\nGoogleLink=https://play.example/gravewatch\n"  // this game
           "ID=amazon-only\nAmazonAppstoreLink=https://amazon.example/x\n"
           "ID=charlie\nGoogleLink=https://play.example/charlie\nOpenLink=null\n"
           "ID=nothing\nOpenLink=null\nTitle=No link at all\n");
  // Of six games three stay, in file order: gravewatch is the running game, amazon-only has a link
  // for another store, and "nothing" has "null" as its sole link.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"alpha", "bravo", "charlie"}));
  ASSERT_EQ(games.size(), 3u);
  // Pictures are names in the list's folder.
  EXPECT_EQ(games[0].iconFile, "https://cdn.example/GamesPromo/alpha.png");
  EXPECT_EQ(games[0].screensFiles,
            (std::vector<std::string>{"https://cdn.example/GamesPromo/alpha1.png",
                                      "https://cdn.example/GamesPromo/alpha2.png"}));
  EXPECT_EQ(games[0].installLink, "https://play.example/alpha");
  EXPECT_EQ(games[1].openLink, "https://bravo.example");
  EXPECT_EQ(games[2].openLink, "");  // "null" is no link
  // The configuration names the new game ahead of the list's own line.
  EXPECT_EQ(GamesPromoConfig::GetNewGameID(), "charlie");
  EXPECT_FALSE(games[1].isNew);
  EXPECT_TRUE(games[2].isNew);

  // Another store's build reads that store's keys.
  Platform::google = false;
  Platform::amazonAppstore = true;
  Read(std::string(kList) +
       "ID=amazon-only\nAmazonAppstoreBundleID=com.x\nAmazonAppstoreLink=https://amazon.example/"
       "x\n");
  // With the Amazon flag, alpha drops out because its one link is Google's, bravo stays through
  // its web page, and amazon-only now counts.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"bravo", "amazon-only"}));
  EXPECT_EQ(GamesPromoConfig::games->back().boundleID, "com.x");
  // The platform flags are static and would otherwise carry over into later tests.
  Platform::ResetForTests();
}

TEST_F(GamesPromoConfigTest, CommentsUnknownKeysAndLinesWithoutAnEqualsSignAreReportedByLine) {
  // Covers a byte order mark, Windows line ends, spaces around the equals sign and trailing
  // comments. A slash after a space starts a comment, but the slashes inside an address must be
  // kept.
  const auto& games = Read(
      "\xEF\xBB\xBF// the maker's games\r\n"
      "Title=before any game\r\n"
      "ID=alpha   / the first one\r\n"
      "Screen=shot.png / a comment\r\n"
      "GoogleLink = https://play.example/alpha?ref=promo\r\n"
      "Colour=red\r\n"
      "just some words\r\n"
      "\r\n"
      "Logo=logo.png\r\n"
      "OpenLink=HTTP://alpha.example/page\r\n");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].ID, "alpha");
  EXPECT_EQ(games[0].title, "");
  EXPECT_EQ(games[0].screensFiles,
            std::vector<std::string>{"https://cdn.example/GamesPromo/shot.png"});
  EXPECT_EQ(games[0].installLink, "https://play.example/alpha?ref=promo");
  EXPECT_EQ(games[0].openLink, "HTTP://alpha.example/page");
  EXPECT_TRUE(Log::Contains("GamesPromo: Unknown config key Colour=red"));
  // Comment lines count too: the words stand on the seventh line of the text, after the opening
  // comment, Title, ID, Screen, GoogleLink and Colour.
  EXPECT_TRUE(Log::Contains("GamesPromo: Incorrect config line num 7 without = : just some words"));
  // Exactly two reports: the title before the first ID and the Logo line are passed over silently.
  EXPECT_EQ(Log::Count("GamesPromo: "), 2);
  // A list read again starts afresh.
  Read("ID=x\n");
  // x has no link and is dropped, so an empty list shows that alpha did not stay from the previous
  // read.
  EXPECT_TRUE(GamesPromoConfig::games->empty());
}

TEST_F(GamesPromoConfigTest, TheListIsDownloadedOncePerVersionAndReadFromStoreAfterwards) {
  Put("/GamesPromo/GamesPromo.txt", kList);
  Load();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"alpha", "bravo"}));
  EXPECT_EQ(GamesPromoConfig::games->at(0).iconFile, Address("/GamesPromo/alpha.png"));
  // The raw text is stored under a key that ends in the version, so a changed version finds
  // nothing stored.
  EXPECT_EQ(PlayerPrefs::GetString("GamesPromoConfig_7"), kList);
  EXPECT_TRUE(GamesPromoConfig::instance);
  // The component goes with its scene; the list stays for the run.
  SceneManager::LoadScene("getMoney");
  Frames(2);
  EXPECT_FALSE(GamesPromoConfig::instance);
  // Asking for the list also creates the component again in the new scene.
  ASSERT_TRUE(GamesPromoConfig::GetGames());
  EXPECT_TRUE(GamesPromoConfig::instance);

  // Later runs read the stored text; a new version downloads again.
  for (const char* version : {"7", "7", "8"}) {
    SCOPED_TRACE(version);
    // Clears the static state but not PlayerPrefs, which is what makes the next Load behave like a
    // later run.
    GamesPromoConfig::ResetForTests();
    setup.config["GamesPromoVer"] = version;
    setup.Init();
    Load();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"alpha", "bravo"}));
  }
  // One request for version 7 at the start and one for version 8; the two repeats of 7 read the
  // store.
  EXPECT_EQ(Requests("/GamesPromo/GamesPromo.txt"), 2);
  EXPECT_TRUE(PlayerPrefs::HasKey("GamesPromoConfig_7"));
  EXPECT_TRUE(PlayerPrefs::HasKey("GamesPromoConfig_8"));
}

TEST_F(GamesPromoConfigTest, AFailedOrEmptyDownloadIsKeptForNothingAndTriedAgainNextRun) {
  Put("/GamesPromo/GamesPromo.txt", kList);
  const std::string path = "/GamesPromo/GamesPromo.txt";
  struct Case {
    const char* what;
    nlohmann::json fault;
    bool listed;  // a list (maybe empty) for this run
  } cases[] = {
      {"404", {{"kind", "status"}, {"code", 404}, {"path", path}}, false},
      {"a cut connection", {{"kind", "cut"}, {"path", path}, {"count", 2}}, false},
      {"a page instead of a list",
       {{"kind", "reply"}, {"path", path}, {"body", "<html><body>Sorry</body></html>"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamesPromoConfig::ResetForTests();
    setup.Init();
    server->Fault(c.fault);
    Load();
    // The HTML page arrives as a good reply, so it yields a list with no games, whereas the other
    // two faults leave no list at all.
    EXPECT_EQ(GamesPromoConfig::games.has_value(), c.listed);
    if (c.listed) {
      EXPECT_TRUE(GamesPromoConfig::games->empty());
    }
    // Storing a bad reply would block the real list for as long as the version stays the same.
    EXPECT_FALSE(PlayerPrefs::HasKey("GamesPromoConfig_7"));
    EXPECT_TRUE(Log::Contains("GamesPromo: Finished downloading config - "));
    // Not tried again in this run.
    Frames(3);
    EXPECT_FALSE(GamesPromoConfig::configRequest);
  }
  // The next run gets the list, slow as it is, and keeps it.
  GamesPromoConfig::ResetForTests();
  setup.Init();
  server->Fault({{"kind", "slow"}, {"seconds", 1}, {"path", path}});
  Load();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"alpha", "bravo"}));
  EXPECT_TRUE(PlayerPrefs::HasKey("GamesPromoConfig_7"));
}

TEST_F(GamesPromoConfigTest, WithoutInitOrAnAddressNothingLoads) {
  // Undoes the Init that the fixture has already made.
  GamesPromoConfig::ResetForTests();
  GamesPromoConfig::GetGames();
  Frames(3);
  EXPECT_TRUE(Log::Contains("GamesPromo: Init not called"));
  EXPECT_FALSE(GamesPromoConfig::GetGames());
  setup.config["GamesPromoFile"] = "";
  setup.Init();
  SceneManager::LoadScene("getMoney");  // a new component for a new scene
  Frames(2);
  GamesPromoConfig::GetGames();
  Frames(3);
  EXPECT_TRUE(Log::Contains("GamesPromo: no configPath"));
  EXPECT_FALSE(GamesPromoConfig::GetGames());
  // Neither a missing Init nor an empty address may reach the server.
  EXPECT_EQ(Requests("/GamesPromo/GamesPromo.txt"), 0);
}
