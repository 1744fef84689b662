// The game's own requests to the cloud server, and the import/export and leaderboards
// screens that wait for a sign-in this game does not have.
#include <gtest/gtest.h>

#include "cloudsave/ImportExport.h"
#include "cloudsave/Leaderboards.h"
#include "cloudsave/ServerWWW.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/cloudsave/CloudScreensSupport.h"

using namespace engine;
using gwtest::CloudScreensTest;

namespace {
using S = CloudSave_UserSession;
using E = ServerWWWErrorCode;

class GameRequestsTest : public CloudScreensTest {
 protected:
  // Counts the objects that still carry a request. Those already being destroyed are skipped, so
  // zero means every request has finished and removed itself.
  static int RequestObjects() {
    int n = 0;
    for (GameObject* o : World::Objects())
      if (o && !o->IsDestroying() && o->GetComponent<ServerWWW>()) ++n;
    return n;
  }
};
}  // namespace

TEST_F(GameRequestsTest, ARequestWithoutAPlayerFailsInTheNextFrameAndLeavesNothing) {
  // Collecting the codes in a vector lets the checks catch a callback that runs twice as well as
  // one that never runs.
  std::vector<E> codes;
  ServerWWW* r = ServerWWW::CreateRequest("SetNewsletter", {{"Newsletter", "1"}},
                                          [&](E code) { codes.push_back(code); });
  EXPECT_EQ(r->gameObject()->name, "ServerWWW_SetNewsletter");
  // The request's object has to survive a scene change, or its callback would be lost when the
  // player moves to another screen.
  EXPECT_TRUE(r->gameObject()->keptAcrossLoads());
  // The failure is never reported from inside CreateRequest, so a caller can finish its own setup
  // before the callback runs.
  Frames(1);
  EXPECT_TRUE(codes.empty()) << "one frame later";
  Frames(2);
  EXPECT_EQ(codes, std::vector<E>{E::CloudSaveNotLoggedIn});
  EXPECT_TRUE(Log::Contains("ServerWWW: ErrorCallback CloudSaveNotLoggedIn"));
  EXPECT_EQ(RequestObjects(), 0);
  // The missing login is noticed before anything is sent, so the server has seen no request at
  // all.
  EXPECT_EQ(server->RequestBodies().size(), 0u);

  // Without the cloud's game interface the request cannot even start.
  Destroy(game->gameObject());
  Frames(1);
  // With a login in place the earlier failure no longer applies, which leaves the missing game
  // interface as the only cause.
  S::logged_email = "me@example.com";
  S::logged_password = "pass1";
  ServerWWW::CreateRequest("SetNewsletter", {}, [&](E code) { codes.push_back(code); });
  Frames(3);
  // The vector still holds the code from the first request, so only the last entry is compared.
  EXPECT_EQ(codes.back(), E::CloudSaveNotInitialized);
}

TEST_F(GameRequestsTest, RepliesThatMentionAnErrorAreLogged) {
  MakeAccount("me@example.com", "pass1");
  S::logged_email = "me@example.com";
  S::logged_password = "pass1";
  struct {
    const char* reply;
    bool logged;
  } cases[] = {{"Error: bad action", true}, {"ok", false}};
  for (auto& c : cases) {
    // Without this, the message logged by the first case could be taken for one from the second.
    Log::ClearCaptured();
    server->Fault({{"kind", "reply"}, {"body", c.reply}});
    // The callback is optional: with nullptr the request still runs, logs and removes its object.
    ServerWWW::CreateRequest("SetNewsletter", {{"Newsletter", "1"}}, nullptr);
    UntilAnswered();
    EXPECT_EQ(Log::Contains(std::string("ServerWWW: error result: ") + c.reply), c.logged)
        << c.reply;
    EXPECT_EQ(RequestObjects(), 0);
  }
  // The form: the common fields, the player's login as its digest, then the parameters.
  const std::string body = server->RequestBodies().back();
  // Position 0 means that Action is the first field of the form, with Hash right behind it.
  EXPECT_EQ(body.find("Action=SetNewsletter&Hash="), 0u) << body;
  // Form encoding turns the @ of the address into %40. The password is expected as its MD5 digest,
  // and the request's own parameters follow the login.
  EXPECT_NE(body.find("&Mail=me%40example.com&Password=" + CloudSave_Utils::MD5_encrypt("pass1") +
                      "&Newsletter=1"),
            std::string::npos)
      << body;
  // A failed exchange reaches the callback.
  std::vector<E> codes;
  server->Fault({{"kind", "status"}, {"code", 503}});
  ServerWWW::CreateRequest("SetNewsletter", {}, [&](E code) { codes.push_back(code); });
  UntilAnswered();
  EXPECT_EQ(codes, std::vector<E>{E::ErrorConnectingServer});
  // A cancelled request says nothing.
  ServerWWW* r =
      ServerWWW::CreateRequest("SetNewsletter", {}, [&](E code) { codes.push_back(code); });
  // Cancelled before a frame has passed. The count below stays at 1, the entry left by the 503
  // reply.
  r->CancelRequest();
  UntilAnswered();
  EXPECT_EQ(codes.size(), 1u);
}

TEST_F(GameRequestsTest, TheImportExportScreenSignsInNoOneAndComparesTwoCopies) {
  SceneManager::LoadScene("ImportExport");
  Frames(2);
  auto* screen = GameObject::Find("ImportExport")->GetComponent<ImportExport>();
  EXPECT_EQ(screen->text->text, Trl::Get("tSigningIn"));
  EXPECT_FALSE(screen->buttonImport->activeSelf());
  EXPECT_FALSE(screen->buttonExport->activeSelf());
  Seconds(3);
  EXPECT_EQ(screen->text->text, Trl::Get("tSigningIn")) << "and stays there";

  LocalProgress(1234, 2);
  // Nothing signs the player in here, so the test makes the call itself. It fills the local
  // column, while the cloud column shows question marks because no copy has been received.
  screen->OnSignIn();
  EXPECT_EQ(screen->text->text, Trl::Get("tSignedIn"));
  EXPECT_EQ(screen->textLocal->text, "$1234\n2\n0\n0\n$0");
  EXPECT_EQ(screen->textCloud->text, "?\n?\n?\n?");
  EXPECT_EQ(screen->textLabelTop->text,
            Trl::Get("tLocalData") + "        " + Trl::Get("tCloudData"));
  // The local copy stays at 1234 cash and 2 upgrades. A cloud copy with 3 upgrades and equal cash
  // is better, so only the import shows. With 500 cash and 3 upgrades each side leads in one
  // figure, so the choice is left to the player.
  struct {
    const char* what;
    std::string cloud;
    bool import, exportShown;
  } cases[] = {
      {"equal figures: only the export", Progress(1234, 2, 0, "0"), false, true},
      {"a better copy: only the import", Progress(1234, 3, 0, "0"), true, false},
      {"more cash, fewer upgrades: both", Progress(500, 3, 0, "0"), true, true},
  };
  for (auto& c : cases) {
    // The cloud copy is set by hand, and the buttons change only when they are worked out again.
    screen->stateCloud = c.cloud;
    screen->SetupInportExportButtons();
    EXPECT_EQ(screen->buttonImport->activeSelf(), c.import) << c.what;
    EXPECT_EQ(screen->buttonExport->activeSelf(), c.exportShown) << c.what;
  }
  // An empty copy is never applied; nothing claims an export that nothing stored.
  screen->stateCloud.clear();
  screen->Apply();
  // The cash is still the 1234 set at the start, so applying the empty copy wrote nothing to the
  // save.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1234);
  EXPECT_EQ(screen->text->text, Trl::Get("tSignedIn"));
  screen->Export();
  EXPECT_NE(screen->text->text, Trl::Get("tGameExported"));
  screen->stateCloud = Progress(777, 4, 0, "0");
  screen->Apply();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 777);
  EXPECT_EQ(screen->text->text, Trl::Get("tGameImported"));
  EXPECT_EQ(screen->textLocal->text, "$777\n4\n0\n0\n$0");
  // After the import both copies hold 777 and 4. Equal figures offer no import, as in the first
  // case above.
  EXPECT_FALSE(screen->buttonImport->activeSelf());
}

TEST_F(GameRequestsTest, BackFadesOutOnceAndOpensTheMainMenu) {
  for (const char* scene : {"ImportExport", "leaderboards"}) {
    SceneManager::LoadScene(scene);
    Frames(2);
    GameObject* g =
        GameObject::Find(std::string(scene) == "leaderboards" ? "Leaderboards" : "ImportExport");
    ASSERT_NE(g, nullptr) << scene;
    if (auto* l = g->GetComponent<Leaderboards>()) {
      EXPECT_EQ(l->text->text, Trl::Get("tSigningIn"));
    }
    int loads = 0;
    // Added after the screen itself has loaded, so only the load caused by Back is counted. The
    // callback refers to a local of this pass and must be removed before the pass ends.
    int token = SceneManager::AddSceneLoaded([&](const std::string&) { ++loads; });
    g->SendMessage("Back");
    // The second Back arrives in the same frame, while the first is still fading out, and must not
    // start another load.
    g->SendMessage("Back");
    Seconds(0.5f);
    SceneManager::RemoveSceneLoaded(token);
    EXPECT_EQ(loads, 1) << scene;
    EXPECT_TRUE(Str::EqualsIgnoreCase(SceneManager::ActiveSceneName(), "mainmenu")) << scene;
  }
}
