// The cloud controller driven through scene loads and frames, against the test cloud server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cloudsave/CloudSave_Controller.h"
#include "cloudsave/CloudSave_StoreLogin.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecretStore.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/cloudsave/CloudTestSupport.h"

using namespace engine;
using C = CloudSave_Controller;
using S = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

namespace {

// A test here prepares stored preferences and often a server account, opens a fixture scene and
// runs frames until the controller's coroutines settle. What it checks sits in statics of the
// controller and the user session, on the server and in the menu's status line. Time has two
// sources: game time advances by the frame length, while the controller's wall time stands still
// until a test moves now.
class CloudControllerTest : public gwtest::CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/cloud");
    // Replaces the controller's clock by a value the test moves by hand. The lambda reads the
    // member through this, so a later change to now is seen at the next call.
    now = C::Clock::now();
    C::wallClock = [this] { return now; };
  }
  // The first start of the cloud save was this many days ago.
  void FirstStartDaysAgo(int days) {
    // Counts days as 24 hours and writes local time in whole seconds without a zone. With 0 the
    // first start is the present moment, so it falls on the same day.
    std::time_t t = C::Clock::to_time_t(now - std::chrono::hours(24 * days));
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    PlayerPrefs::SetString(C::prefsKeyFirstTime, buf);
  }
  void StoreCredentials(const std::string& mail, const std::string& pw) {
    // Leaves what an earlier run with a completed login would have stored, and saves it at once.
    // Call it before the scene opens, as the background login starts there.
    Store::SetString(C::prefsKeyEmail, mail);
    Store::SetString(C::prefsKeyPassword, pw);
    Store::Save();
  }
  static void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    // One frame of zero length lets the load take effect without moving game time toward the login
    // and store limits.
    World::Frame(0);
  }
  static std::string Status() {
    GameObject* line = GameObject::Find("Main Camera/Screen_Main/Cloud_Status_Text");
    auto* t = line ? line->GetComponent<TextMesh>() : nullptr;
    return t ? t->text : "<no status line>";
  }
  static std::string Shown(const std::string& key, const std::string& more = "") {
    std::string s = Trl::Get(key);
    // Keys with Error in their name are shown behind a common prefix, so the expected text has to
    // be built likewise.
    if (key.find("Error") != std::string::npos)
      s = Trl::Get("tCloudMainMenuMessagePrefix") + " " + s;
    return more.empty() ? s : s + " " + more;
  }
  // A progress text with this much banked cash and these upgrades.
  static void LocalProgress(int cash, std::initializer_list<int> upgrades) {
    // Only sets keys: a second call keeps the upgrades of the first, so upgrades can't be taken
    // away this way.
    SaveWrapper::SetInt("Cash", cash);
    for (int u : upgrades) SaveWrapper::SetInt("Upgrade" + std::to_string(u), 1);
  }
  static std::string ProgressText(int cash, int upgrades, uint32_t user) {
    // ProgressText(5000, 2, 9) gives
    // Cash&5000&Upg&1&2&End&Mis&End&Shield&0&AnyUnit&0&OtherSaveChanges&0&CloudSaveUserId&9&SaveUID&0&.
    // The user must be the account's own id where a test wants no conflict.
    std::string s = "Cash&" + std::to_string(cash) + "&Upg&";
    for (int u = 1; u <= upgrades; ++u) s += std::to_string(u) + "&";
    return s + "End&Mis&End&Shield&0&AnyUnit&0&OtherSaveChanges&0&CloudSaveUserId&" +
           std::to_string(user) + "&SaveUID&0&";
  }
  size_t Requests() { return server->RequestBodies().size(); }
  C::Clock::time_point now;
};

TEST_F(CloudControllerTest, FirstDayOfPlayGoesStraightOn) {
  Open("CloudSave");
  EXPECT_TRUE(Log::Contains("Scene 'languageSelect' couldn't be loaded"));
  EXPECT_TRUE(PlayerPrefs::HasKey(C::prefsKeyFirstTime));
  ASSERT_NE(C::instance.Get(), nullptr);
  EXPECT_FALSE(C::instance->IsLoggingIn());
  EXPECT_FALSE(C::firstRun);

  // With a language chosen the main menu opens; a later opening of the cloud scene hands
  // its screens to the live controller and removes itself.
  PlayerPrefs::SetString("Language", "EN");
  C* live = C::instance.Get();
  Open("CloudSave");
  // A second frame gives the newly loaded duplicate time to remove itself before the controllers
  // are counted.
  World::Frame(0);
  EXPECT_EQ(C::instance.Get(), live);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "mainmenu");
  EXPECT_EQ(World::Objects().size() > 0, true);
  int controllers = 0;
  for (GameObject* o : World::Objects())
    if (o->GetComponent<C>()) ++controllers;
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(CloudControllerTest, FirstScreenDecisions) {
  struct {
    const char* what;
    int daysAgo;
    bool email;
    int declined;
    int settingsOnStart;
    const char* screen;  // nullptr: straight on to the main menu
  } cases[] = {
      {"later day, nothing stored", 3, false, 0, 0, "CloudInfo"},
      {"declined once", 3, false, 1, 0, "CloudInfo"},
      {"declined twice", 3, false, 2, 0, nullptr},
      {"an e-mail is remembered", 3, true, 2, 0, "Login"},
      {"first day with an e-mail", 0, true, 0, 0, "Login"},
      {"restarted for the PC settings", 3, false, 0, 1, nullptr},
  };
  PlayerPrefs::SetString("Language", "EN");
  for (auto& c : cases) {
    // Each row imitates a fresh process. The server address and the clock are set again after the
    // reset, and the language after DeleteAll, as without it the language scene would be asked for
    // instead of the main menu.
    World::Reset();
    ResetCloudSaveState();
    UseServer(server->port());
    C::wallClock = [this] { return now; };
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("Language", "EN");
    FirstStartDaysAgo(c.daysAgo);
    if (c.email) PlayerPrefs::SetString(C::prefsKeyEmail, "a@b.cd");
    PlayerPrefs::SetInt(C::prefsKeyInfoScreenCount, c.declined);
    PlayerPrefs::SetInt("OpenSettingsOnStart", c.settingsOnStart);
    CreateGameObject("CloudSave_Game")->AddComponent<CloudSave_Game>();
    Open("CloudScreens");
    if (!c.screen) {
      EXPECT_EQ(SceneManager::ActiveSceneName(), "mainmenu") << c.what;
      // The request is used up: it opens the PC settings once, and later starts show the
      // cloud screens again.
      EXPECT_EQ(C::openSettingsOnMenu, c.settingsOnStart > 0) << c.what;
      EXPECT_FALSE(PlayerPrefs::HasKey("OpenSettingsOnStart")) << c.what;
      continue;
    }
    EXPECT_FALSE(C::openSettingsOnMenu) << c.what;
    EXPECT_EQ(SceneManager::ActiveSceneName(), "CloudScreens") << c.what;
    for (Transform* t : GameObject::Find("Screens")->transform()->children())
      EXPECT_EQ(t->gameObject()->activeSelf(), t->gameObject()->name == c.screen)
          << c.what << ": " << t->gameObject()->name;
    EXPECT_EQ(C::instance->manualFirstLoginScreen, true) << c.what;
  }

  // Declining the info screen counts, and goes to the main menu.
  C::instance->On_CloudInfo_No();
  World::Frame(0);
  EXPECT_EQ(PlayerPrefs::GetInt(C::prefsKeyInfoScreenCount), 1);
  EXPECT_FALSE(C::instance->manualFirstLoginScreen);
}

TEST_F(CloudControllerTest, BackgroundLoginImportsABetterCloudSave) {
  PlayerPrefs::SetString("Language", "EN");
  MakeAccount("pat@x.org", "pw12");
  uint32_t id = Account("pat@x.org")["id"];
  // The save names this account's own id and the local progress names no other, so the two may be
  // compared. 5000 cash and 3 upgrades against 10 and none make the cloud copy the better one.
  const std::string cloud = ProgressText(5000, 3, id);
  server->Command({{"cmd", "set_save"}, {"mail", "pat@x.org"}, {"save", cloud}});
  LocalProgress(10, {});
  StoreCredentials("pat@x.org", "pw12");
  Open("CloudSave");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "mainmenu");  // at once, not after the login
  ASSERT_TRUE(C::instance->IsLoggingIn());
  EXPECT_EQ(Status(), Trl::Get("tCloudNotLoggedInInfo"));
  ASSERT_TRUE(FramesUntil([] { return !C::instance->IsLoggingIn(); }));
  EXPECT_TRUE(S::IsLoggedIn());
  EXPECT_EQ(S::logged_account_id, id);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 5000);
  EXPECT_TRUE(SaveWrapper::HasKey("Upgrade3"));
  EXPECT_EQ(S::cloudSave, cloud);
  EXPECT_EQ(Status(), Shown("tCloudLoggedAsInfo", "pat@x.org"));
  EXPECT_EQ(Account("pat@x.org")["save"], cloud);  // nothing uploaded over it
}

TEST_F(CloudControllerTest, BackgroundLoginUploadsABetterLocalProgress) {
  PlayerPrefs::SetString("Language", "EN");
  MakeAccount("quin@x.org", "pw12");
  uint32_t id = Account("quin@x.org")["id"];
  // Both sides hold 100 cash, so the 4 local upgrades against 1 decide for the upload.
  server->Command(
      {{"cmd", "set_save"}, {"mail", "quin@x.org"}, {"save", ProgressText(100, 1, id)}});
  LocalProgress(100, {1, 2, 3, 4});
  StoreCredentials("quin@x.org", "pw12");
  Open("CloudSave");
  // Asks the server itself, since the upload follows the login. Its coroutine can still be waiting
  // for the reply when the save is already stored, hence the second wait below.
  ASSERT_TRUE(FramesUntil([&] {
    auto save = Account("quin@x.org")["save"];
    return save.is_string() && save.get<std::string>().find("Upg&1&2&3&4&") != std::string::npos;
  }));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 100);
  ASSERT_TRUE(FramesUntil([] { return !C::instance->backgroundStoreCoroutine; }));
  EXPECT_EQ(S::cloudSave, SaveLoad::CreateSaveString());
  EXPECT_EQ(Status(), Shown("tCloudLoggedAsInfo", "quin@x.org"));
}

TEST_F(CloudControllerTest, SavesOfTwoAccountsConflict) {
  PlayerPrefs::SetString("Language", "EN");
  MakeAccount("ray@x.org", "pw12");
  uint32_t id = Account("ray@x.org")["id"];
  server->Command({{"cmd", "set_save"}, {"mail", "ray@x.org"}, {"save", ProgressText(100, 1, id)}});
  LocalProgress(900, {1, 2, 3});
  // A foreign id outweighs the figures: the local 900 cash and 3 upgrades would otherwise be
  // better than 100 and 1.
  SaveWrapper::SetString("CloudSaveUserId", std::to_string(id + 77));  // another account's
  const std::string local = SaveLoad::CreateSaveString();
  StoreCredentials("ray@x.org", "pw12");
  Open("CloudSave");
  ASSERT_TRUE(FramesUntil([] { return !C::instance->IsLoggingIn(); }));
  World::Frame(0);
  EXPECT_TRUE(GameObject::Find("Main Camera")
                  ->transform()
                  ->Find("CloudConfictMessage")
                  ->gameObject()
                  ->activeSelf());
  EXPECT_EQ(SaveLoad::CreateSaveString(), local);  // neither side replaced
  EXPECT_EQ(Account("ray@x.org")["save"], ProgressText(100, 1, id));
}

TEST_F(CloudControllerTest, ADamagedCloudSaveChangesNothing) {
  PlayerPrefs::SetString("Language", "EN");
  MakeAccount("sam@x.org", "pw12");
  uint32_t id = Account("sam@x.org")["id"];
  const std::string cloud = ProgressText(7000, 5, id);
  server->Command({{"cmd", "set_save"}, {"mail", "sam@x.org"}, {"save", cloud}});
  // The login itself succeeds; it is the digest sent with the save that doesn't match, so the test
  // expects a session without a known cloud copy.
  server->Fault({{"kind", "wrong_digest"}});
  LocalProgress(10, {1});
  StoreCredentials("sam@x.org", "pw12");
  Open("CloudSave");
  ASSERT_TRUE(FramesUntil([] { return !C::instance->IsLoggingIn(); }));
  Frames(5, 0);
  EXPECT_TRUE(S::IsLoggedIn());
  EXPECT_FALSE(S::cloudSaveReceived);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 10);
  EXPECT_EQ(Status(), Shown("tCloudErrorSaveDamaged"));
  EXPECT_TRUE(Log::Contains("Invalid md5 of loaded save - resetting save"));
  // No cloud copy is known, yet the scene loads that follow upload nothing over it.
  now += std::chrono::minutes(10);
  // Ten minutes exceed the one-minute gap between uploads, so the gap can't be what holds this one
  // back.
  Open("menu");
  Frames(5, 0);
  EXPECT_EQ(Account("sam@x.org")["save"], cloud);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 10);
}

TEST_F(CloudControllerTest, BackgroundLoginIsCutAfterTenSeconds) {
  PlayerPrefs::SetString("Language", "EN");
  MakeAccount("tia@x.org", "pw12");
  // The server's 120 s are far beyond the limit, which counts game time: 31 frames of a third of a
  // second make 10.33 s without a real wait.
  server->Fault({{"kind", "slow"}, {"seconds", 120}});
  StoreCredentials("tia@x.org", "pw12");
  Open("CloudSave");
  ASSERT_TRUE(C::instance->IsLoggingIn());
  Frames(29, 1.0f / 3.0f);  // 9.67 s of game time
  EXPECT_TRUE(C::instance->IsLoggingIn());
  Frames(2, 1.0f / 3.0f);
  EXPECT_FALSE(C::instance->IsLoggingIn());
  EXPECT_EQ(C::instance->backgroundLoginStartTime, 0);
  EXPECT_EQ(Status(), Shown("tCloudErrorConnectionTimeout"));
  EXPECT_FALSE(S::IsLoggedIn());
  Frames(3, 0);
  EXPECT_EQ(GameObject::Find("Login"), nullptr);  // the request's object is gone
}

TEST_F(CloudControllerTest, UploadsAfterSceneLoadsKeepTheirDelay) {
  MakeAccount("uma@x.org", "pw12");
  // The session is set up by filling in the credentials, so no login comes first and the scene
  // loads alone decide about uploads.
  S::logged_email = "uma@x.org";
  S::logged_password = "pw12";
  auto uploads = [&] {
    size_t n = 0;
    for (auto& b : server->RequestBodies())
      n += b.find("Action=StoreGameSave") != std::string::npos;
    return n;
  };
  LocalProgress(100, {1});
  C::Instance();  // made on demand: no screens, no decision
  Open("menu");
  // Waits for the coroutine as well as the count: the server sees the request before the client
  // has finished with the reply, and the next load should find no upload running.
  ASSERT_TRUE(
      FramesUntil([&] { return uploads() == 1 && !C::instance->backgroundStoreCoroutine; }));
  EXPECT_EQ(Account("uma@x.org")["save"], SaveLoad::CreateSaveString());
  EXPECT_EQ(Status(), Shown("tCloudLoggedAsInfo", "uma@x.org"));

  LocalProgress(100, {1, 2});  // better again, but within the minute
  // 59 s after the first upload it is too early; the 2 s added further down make 61.
  now += std::chrono::seconds(59);
  Open("menu");
  Frames(5, 0);
  EXPECT_EQ(uploads(), 1u);
  EXPECT_FALSE(C::instance->backgroundStoreCoroutine);

  now += std::chrono::seconds(2);
  Open("loading");  // never from the loading scene
  Frames(5, 0);
  EXPECT_EQ(uploads(), 1u);

  Open("menu");
  ASSERT_TRUE(
      FramesUntil([&] { return uploads() == 2 && !C::instance->backgroundStoreCoroutine; }));
  EXPECT_NE(Account("uma@x.org")["save"].get<std::string>().find("Upg&1&2&"), std::string::npos);

  // Nothing better than the known copy: no upload, however long ago the last one was.
  now += std::chrono::minutes(5);
  Open("menu");
  Frames(5, 0);
  EXPECT_EQ(uploads(), 2u);
}

TEST_F(CloudControllerTest, BackgroundStoreIsCutAfterFifteenSeconds) {
  MakeAccount("val@x.org", "pw12");
  S::logged_email = "val@x.org";
  S::logged_password = "pw12";
  server->Fault({{"kind", "slow"}, {"seconds", 120}});
  LocalProgress(100, {1});
  C::Instance();
  Open("menu");
  ASSERT_TRUE(C::instance->backgroundStoreCoroutine);
  // 44 frames stay just under the limit of 15 s, and the 2 after them reach 15.33 s.
  Frames(44, 1.0f / 3.0f);  // 14.67 s
  EXPECT_TRUE(C::instance->backgroundStoreCoroutine);
  Frames(2, 1.0f / 3.0f);
  EXPECT_FALSE(C::instance->backgroundStoreCoroutine);
  EXPECT_EQ(Status(), Shown("tCloudErrorStoreTimeout"));
  // No reply confirmed the upload, so the session must not take the local text for the cloud's
  // copy.
  EXPECT_FALSE(S::cloudSaveReceived);
}

TEST_F(CloudControllerTest, KilledRightAfterLogoutTheNextStartDoesNotLogIn) {
  PlayerPrefs::SetString("Language", "EN");
  StoreCredentials("wes@x.org", "pw12");
  // The credentials must be on disk before the fork: the next start reads the files, and the
  // question is whether the child's logout changed them there.
  PlayerPrefs::Save();
  S::logged_email = "wes@x.org";
  S::logged_password = "pw12";
  // The child works on a copy of memory, so the parent learns of the logout only through the
  // files. It waits for the child to end before reading them.
  pid_t child = ::fork();
  if (child == 0) {
    C::Instance()->On_MenuScreen_Logout();
    ::_exit(0);  // no orderly shutdown: nothing is flushed after this point
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));

  // The next start, with what the killed process left on disk.
  World::Reset();
  // Forgets the values held in memory and opens the preferences again; otherwise the parent would
  // check its own old copy instead of the file.
  ResetCloudSaveState();
  PlayerPrefs::Reset();
  PlayerPrefs::Open();
  UseServer(server->port());
  C::wallClock = [this] { return now; };
  EXPECT_FALSE(Store::HasKey(C::prefsKeyPassword));
  EXPECT_EQ(Store::GetInt(C::prefsKeyNoAutologinNextTime), 1);
  EXPECT_EQ(Store::GetString(C::prefsKeyEmail), "wes@x.org");
  CreateGameObject("CloudSave_Game")->AddComponent<CloudSave_Game>();
  Open("CloudSave");
  EXPECT_FALSE(C::instance->IsLoggingIn());
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(CloudControllerTest, StoredPasswordIsSealedAndAPlainOneMigrates) {
  // Written straight to the preferences as plain text. The first read through the store returns it
  // and replaces it with the sealed form, so the raw value read afterwards has changed.
  PlayerPrefs::SetString(C::prefsKeyPassword, "legacy-pass");
  EXPECT_EQ(Store::GetString(C::prefsKeyPassword), "legacy-pass");
  std::string stored = PlayerPrefs::GetString(C::prefsKeyPassword);
  EXPECT_TRUE(SecretStore::IsSealed(stored));
  EXPECT_EQ(stored.find("legacy"), std::string::npos);
  EXPECT_EQ(Store::GetString(C::prefsKeyPassword), "legacy-pass");
  // Another installation's key cannot read it: it is absent, and no login starts.
  std::filesystem::remove(dataDir + "/" + SecretStore::kKeyFileName);
  // Comes after the key file is removed, so that the next read can't go on using the old key.
  SecretStore::ResetState();
  EXPECT_FALSE(Store::HasKey(C::prefsKeyPassword));
  EXPECT_EQ(Store::GetString(C::prefsKeyPassword), "");
}

}  // namespace
