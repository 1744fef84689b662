#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "shell/config/GameConfig.h"
#include "shell/translation/TranslateUpdater.h"
#include "shell/translation/Trl.h"
#include "tests/shell/translation/TrlTestSupport.h"
#include "tests/support/HttpsTestServer.h"

using namespace engine;

namespace {

// The content server's game folder holds the language list and the translations the test
// writes; the built-in translations are the small fake ones.
class TranslateUpdaterTest : public gwtest::TrlTest {
 protected:
  static void SetUpTestSuite() {
    root = new std::string(gwtest::MakeTempDir());
    std::filesystem::create_directories(*root + "/Gravewatch");
    server = new gwtest::HttpsTestServer;
    if (!server->Start("content/content_server.py", {"--root", *root})) {
      delete server;
      server = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
    std::filesystem::remove_all(*root);
    delete root;
  }
  void SetUp() override {
    TrlTest::SetUp();
    ASSERT_NE(server, nullptr) << "the content server did not start";
    WebRequest::SetCAFile(gwtest::TestPki::Get().caFile);
    for (auto& e : std::filesystem::directory_iterator(*root + "/Gravewatch"))
      std::filesystem::remove(e.path());
  }
  // A new run of the game on an empty store.
  static void Fresh() {
    ResetAllState();
    RegisterShellTypes();
    Resources::SetDataPath(GW_TEST_FIXTURES "/translation");
    PlayerPrefs::Open();
    PlayerPrefs::DeleteAll();
    WebRequest::SetCAFile(gwtest::TestPki::Get().caFile);
  }
  static void Serve(const std::string& file, const std::string& text) {
    std::ofstream(*root + "/Gravewatch/" + file, std::ios::binary) << text;
  }
  // Runs one updater (the built-in version unless given) until its pass ends.
  static TranslateUpdater* RunUpdater(int defaultVersion = 1104) {
    TranslateUpdater::ranThisRun = false;  // a new run
    GameObject* g = CreateGameObject("TranslateUpdater");
    auto* u = g->AddComponent<TranslateUpdater>();
    u->defaultVersion = defaultVersion;
    // The build's address is plain http on the test server: it is fetched as https.
    u->serverUrl = "http://127.0.0.1:" + std::to_string(server->port()) + "/Gravewatch";
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!u->IsDone() && std::chrono::steady_clock::now() < end) {
      World::Frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(u->IsDone());
    return u;
  }
  static void StoreLanguage(const char* code) { PlayerPrefs::SetString("Language", code); }

  static inline gwtest::HttpsTestServer* server = nullptr;
  static inline std::string* root = nullptr;
};

TEST_F(TranslateUpdaterTest, ANewerTranslationOfTheCurrentLanguageIsDownloadedByVersion) {
  struct Case {
    std::optional<int> stored;  // "LanVersionPL" before the run
    int listed;                 // the list's version of PL
    bool downloads;
  } cases[] = {
      {std::nullopt, 1104, false}, {std::nullopt, 1000, false}, {std::nullopt, 1105, true},
      {1200, 1200, false},         {1200, 1201, true},          {1000, 1104, false},
  };
  Serve("locPL.txt", "tLanguage = Polski 2\ntShared = PL from the server\n");
  for (const Case& c : cases) {
    Fresh();
    StoreLanguage("PL");
    if (c.stored) {
      PlayerPrefs::SetInt("LanVersionPL", *c.stored);
      PlayerPrefs::SetString("locPL", "tLanguage = Polski stored\n");
    }
    Serve("languagesV2.txt",
          "EN,English,1104;PL,Polski," + std::to_string(c.listed) + ";RU,Russkij,9999");
    RunUpdater();
    std::string what = std::to_string(c.stored.value_or(0)) + " / " + std::to_string(c.listed);
    EXPECT_EQ(Log::Contains("Call LoadFromServer"), c.downloads) << what;
    if (c.downloads) {
      EXPECT_EQ(PlayerPrefs::GetInt("LanVersionPL"), c.listed) << what;
      EXPECT_EQ(Trl::Get("tShared"), "PL from the server") << what;
      EXPECT_EQ(Trl::Get("tLanguage"), "Polski 2") << what;
      EXPECT_GE(PlayerPrefs::flushCount(), 1) << what;
    } else {
      // A stored translation older than the built-in one was dropped at start.
      EXPECT_EQ(PlayerPrefs::HasKey("LanVersionPL"), c.stored.value_or(0) >= 1104) << what;
    }
    ASSERT_EQ(TranslateUpdater::versions.size(), 3u);
    EXPECT_EQ(TranslateUpdater::versions[1].ToString(),
              "id=PL, label=Polski, version=" + std::to_string(c.listed));
  }
}

TEST_F(TranslateUpdaterTest, OnlyTheFirstCopyOfARunDownloads) {
  Serve("languagesV2.txt", "EN,English,1104");
  RunUpdater();
  EXPECT_EQ(Log::Count("Download languages from: "), 1);
  // The main menu's scene loaded again brings another copy.
  GameObject* again = CreateGameObject("TranslateUpdater");
  again->AddComponent<TranslateUpdater>();
  Frames(2);
  EXPECT_EQ(Log::Count("Download languages from: "), 1);
  int copies = 0;
  for (GameObject* g : World::Objects())
    if (g->GetComponent<TranslateUpdater>() && !g->IsMarkedForRemoval()) ++copies;
  EXPECT_EQ(copies, 1);
}

TEST_F(TranslateUpdaterTest, AGameUpdateDropsAnOlderStoredTranslationOfTheStoredLanguageOnly) {
  StoreLanguage("PL");
  PlayerPrefs::SetInt("LanVersionPL", 1200);
  PlayerPrefs::SetString("locPL", "tShared = PL stored\n");
  PlayerPrefs::SetInt("LanVersionRU", 1000);
  PlayerPrefs::SetString("locRU", "tShared = RU stale\n");
  Serve("languagesV2.txt", "PL,Polski,1200");
  RunUpdater(1300);
  EXPECT_TRUE(Log::Contains("DeletedKey: LanVersionPL"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LanVersionPL"));
  EXPECT_FALSE(PlayerPrefs::HasKey("locPL"));
  EXPECT_EQ(Trl::Get("tShared"), "PL shared");  // the built-in text again
  EXPECT_TRUE(PlayerPrefs::HasKey("locRU"));
  EXPECT_TRUE(PlayerPrefs::HasKey("LanVersionRU"));
}

TEST_F(TranslateUpdaterTest, TheConfigurationBlockAfterTheMarkerIsApplied) {
  struct Case {
    const char* list;
    std::optional<std::string> stored;  // "LoadedGameConfig" afterwards
  } cases[] = {
      {"EN,English,1104\n@@@@V2GameID=zz\nDoubleRewardDisabled=1\n",
       "GameID=zz\nDoubleRewardDisabled=1\n"},
      {"EN,English,1104", std::nullopt},
      {"EN,English,1104@@@@V2", ""},
      // A malformed list still applies the block before it stops.
      {"EN,English;PL,Polski,2000@@@@V2GameID=yy", "GameID=yy"},
  };
  for (const Case& c : cases) {
    Fresh();
    StoreLanguage("PL");
    Serve("languagesV2.txt", c.list);
    Serve("locPL.txt", "tShared = new\n");
    RunUpdater();
    EXPECT_EQ(PlayerPrefs::HasKey("LoadedGameConfig"), c.stored.has_value()) << c.list;
    if (!c.stored) continue;
    EXPECT_EQ(PlayerPrefs::GetString("LoadedGameConfig"), *c.stored) << c.list;
    EXPECT_TRUE(GameConfig::IsLoaded());
    EXPECT_FALSE(Log::Contains("Call LoadFromServer")) << c.list;
  }
  EXPECT_EQ(GameConfig::GetConfigValue("GameID"), "yy");
}

TEST_F(TranslateUpdaterTest, ListEntriesThatCannotMatchOrEndTheList) {
  struct Case {
    const char* list;
    bool downloads;
  } cases[] = {
      {"EN,English,1;PL,Polski, 2000\n", true},  // white space around a version is fine
      {"EN,English,1;\nPL,Polski,2000", false},  // a line break before the code
      {"EN,English,1; PL,Polski,2000", false},
      {"EN,English,1;P\xC3\xA9L,Polski,2000", true},  // non-ASCII is removed from the code
      {"PL,Polski,2000;RU,Russkij,1", true},          // the first match is taken at once
      {"PL,Polski,2000;", false},                     // the whole list is read before any download
      {"EN,English,1;", false},                       // a trailing ";" is an empty entry
      {"EN,English,1;PL,Polski,2000;", false},
      {"EN,English,x;PL,Polski,2000", false},
      {"PL,Polski,2000,extra", true},
  };
  for (const Case& c : cases) {
    Fresh();
    StoreLanguage("PL");
    Serve("languagesV2.txt", c.list);
    Serve("locPL.txt", "tShared = new\n");
    RunUpdater();
    EXPECT_EQ(PlayerPrefs::HasKey("LanVersionPL"), c.downloads) << c.list;
  }
}

TEST_F(TranslateUpdaterTest, AnErrorStatusOrAnEmptyReplyStoresNothing) {
  StoreLanguage("PL");
  RunUpdater();  // no list on the server: 404
  EXPECT_TRUE(Log::Contains("Download languages error: "));
  EXPECT_TRUE(Log::Contains("Download languages from: http://127.0.0.1:"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LoadedGameConfig"));

  Log::ClearCaptured();
  Serve("languagesV2.txt", "");
  RunUpdater();
  EXPECT_TRUE(Log::Contains("Download languages error: the reply is empty"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LoadedGameConfig"));

  // A newer translation the server does not have, or answers with nothing.
  Serve("languagesV2.txt", "PL,Polski,2000@@@@V2GameID=x");
  RunUpdater();
  EXPECT_TRUE(Log::Contains("Call LoadFromServer"));
  EXPECT_FALSE(PlayerPrefs::HasKey("locPL"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LanVersionPL"));
  Serve("locPL.txt", "");
  RunUpdater();
  EXPECT_FALSE(PlayerPrefs::HasKey("locPL"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LanVersionPL"));
  EXPECT_EQ(Trl::Get("tShared"), "PL shared");
}

}  // namespace
