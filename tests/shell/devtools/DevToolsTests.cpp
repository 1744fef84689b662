/*
 * Drives the developer tools: TestingHelper with its test resolutions, screenshots and interface
 * hiding, and ConnectionTest against a local HTTPS server. The screenshot number and the current
 * test resolution are static fields, which the tests read and set directly. The last test needs no
 * game world: it searches the shipped scene and template files for the names of the two tools.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/web/WebRequest.h"
#include "shell/devtools/ConnectionTest.h"
#include "shell/devtools/TestingHelper.h"
#include "tests/support/GameTest.h"
#include "tests/support/HttpsTestServer.h"
#include "toolkit/MUI_setup_Scaler.h"

using namespace engine;
using Scaler = MUI_setup_Scaler;

namespace {
class DevToolsTest : public gwtest::GameTest {
 protected:
  TestingHelper* MakeHelper() {
    auto* h = CreateGameObject("Testing")->AddComponent<TestingHelper>();
    // A frame passes before the helper is handed out, so that the engine can start it before a
    // test calls it.
    Frames(1);
    return h;
  }
};
}  // namespace

TEST_F(DevToolsTest, NextResolutionStepsThroughTheTestResolutionsAndWraps) {
  TestingHelper* h = MakeHelper();
  h->NextResolution();
  EXPECT_EQ(Scaler::currTestResolutionsIndex, 0);
  EXPECT_EQ(Screen::width(), 2560);
  EXPECT_EQ(Screen::height(), 1440);
  // From the last index the next step must wrap to 0 and not run past the end of the list.
  Scaler::currTestResolutionsIndex = static_cast<int>(Scaler::testResolutions.size()) - 1;
  h->NextResolution();
  EXPECT_EQ(Scaler::currTestResolutionsIndex, 0);
}

TEST_F(DevToolsTest, ScreenshotNamesCarryTheNumberTheSizeOrTestNameAndTheSuffix) {
  // The number is padded to four digits, so 3 becomes 0003. While no test resolution is chosen the
  // name carries the screen size; with index 6 below it carries that resolution's name.
  TestingHelper::screenNum = 3;
  EXPECT_EQ(TestingHelper::ScreenshotName(""), "Screenshot_0003_1920x1080.png");
  Scaler::currTestResolutionsIndex = 6;
  EXPECT_EQ(TestingHelper::ScreenshotName("_NoUI"),
            "Screenshot_0003_Screen_PC_16_9_1920_x_1080_NoUI.png");
  TestingHelper* h = MakeHelper();
  h->PrepareScreenShotNum(false);
  EXPECT_EQ(TestingHelper::screenNum, 4);
}

TEST_F(DevToolsTest, AScreenshotIsWrittenOnlyInsideItsFolder) {
  TestingHelper* h = MakeHelper();
  for (const char* suffix : {"/../../escape", "_a/b", "..", "_\n"}) {
    Log::ClearCaptured();
    EXPECT_FALSE(h->TakeScreenshot(suffix)) << suffix;
    EXPECT_TRUE(Log::Contains("may not name another folder")) << suffix;
  }
  // Even the folder must be missing: a refused suffix leaves nothing on disk.
  EXPECT_FALSE(std::filesystem::exists(TestingHelper::ScreenshotFolder()));
  // Headless there is no drawn frame: the shot is refused with a line, nothing written.
  EXPECT_FALSE(h->TakeScreenshot("_ok"));
  EXPECT_TRUE(Log::Contains("cannot capture the screen"));
}

TEST_F(DevToolsTest, AllResolutionsKeepTheScreenshotNumberAndRestoreTheTimeScale) {
  TestingHelper* h = MakeHelper();
  TestingHelper::screenNum = 7;
  // A scale other than the usual 1 shows that the earlier value is restored, not just reset to
  // normal speed.
  Time::SetTimeScale(2);
  h->TakeAllResolutionScreenshots();
  // The shots are spread over many frames, so the checks below need the whole run to be over.
  Frames(200);
  EXPECT_EQ(TestingHelper::screenNum, 7);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(Log::Count("Resolution changed to "), 8);
  EXPECT_TRUE(Log::Contains("Resolution changed to 2732x2048 Screen_iPad_4_3_2732_x_2048"));
  EXPECT_FALSE(h->IsUIHidden());
}

TEST_F(DevToolsTest, HidingTheInterfaceHidesItsCameraOnce) {
  GameObject* cam = CreateGameObject("MUI_Camera");
  TestingHelper* h = MakeHelper();
  h->HideUI(false);  // nothing hidden: nothing to show
  EXPECT_TRUE(cam->activeSelf());
  h->HideUI(true);
  EXPECT_FALSE(cam->activeSelf());
  // Hiding twice does not count up: the single HideUI(false) below brings the camera back.
  h->HideUI(true);
  EXPECT_TRUE(h->IsUIHidden());
  h->HideUI(false);
  EXPECT_TRUE(cam->activeSelf());
  // Without "MUI_Camera" the battle's interface camera is the one.
  Destroy(cam);
  GameObject* player = CreateGameObject("Player");
  GameObject* ui = CreateGameObject("Camera_UI");
  ui->transform()->SetParent(player->transform(), false);
  // This frame lets the destruction of cam finish, so the helper can no longer find it and falls
  // back to Camera_UI under Player.
  Frames(1);
  h->HideUI(true);
  EXPECT_FALSE(ui->activeSelf());
}

TEST_F(DevToolsTest, ASecondHelperRemovesItself) {
  TestingHelper* first = MakeHelper();
  MakeHelper();
  Frames(1);
  EXPECT_EQ(TestingHelper::instance.Get(), first);
  // One untagged object left means that the second helper took its whole game object with it, not
  // only the component.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}

TEST_F(DevToolsTest, TheConnectionTestShowsWhereItConnectsThenTheReply) {
  std::string root = gwtest::MakeTempDir();
  std::ofstream(root + "/hello.txt") << "hello from the server";
  gwtest::HttpsTestServer server;
  ASSERT_TRUE(server.Start("content/content_server.py", {"--root", root}));
  // The client must accept the certificate of the test server, which comes from the test's own
  // authority.
  WebRequest::SetCAFile(gwtest::TestPki::Get().caFile);
  struct Case {
    std::string path, shown;
  } cases[] = {{"/hello.txt", "hello from the server"}, {"/missing.txt", "not found"}};
  for (const Case& c : cases) {
    GameObject* g = CreateGameObject("Connection");
    auto* text = g->AddComponent<TextMesh>();
    // The scene's plain address is fetched in its secure form.
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + c.path;
    auto* t = g->AddComponent<ConnectionTest>();
    t->url = url;
    Frames(1);
    // The text shows the address as the scene gives it, with http, although the fetch uses https.
    EXPECT_EQ(text->text, "Connecting to: " + url);
    // The limit is in real time because the reply comes from another process and game time stands
    // still here. If it runs out, the text still starts with "Connecting" and the check below
    // fails.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (text->text.rfind("Connecting", 0) == 0 && std::chrono::steady_clock::now() < end) {
      Frames(1, 0);  // frames that move no game time while the reply is on its way
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(text->text, c.shown);
    Destroy(g);
  }
  std::filesystem::remove_all(root);
}

TEST(ShippedScenes, CarryNoDeveloperTools) {
  namespace fs = std::filesystem;
  std::string data = GW_SOURCE_DATA_DIR;
  int checked = 0;
  for (const char* folder : {"/scenes", "/templates"})
    for (const auto& e : fs::directory_iterator(data + folder)) {
      // Only a name that begins with "dev" is exempt; rfind with position 0 looks at the start
      // alone.
      if (e.path().extension() != ".json" || e.path().filename().string().rfind("dev", 0) == 0)
        continue;
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      // The quotes are part of the search, so a longer name that merely contains a tool's name
      // does not match.
      for (const char* tool : {"\"TestingHelper\"", "\"ConnectionTest\""})
        EXPECT_EQ(text.find(tool), std::string::npos) << e.path() << " carries " << tool;
      ++checked;
    }
  // Without a minimum the test would also pass if the folders held no scenes at all.
  EXPECT_GT(checked, 10);
}
