#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Overlay.h"
#include "shell/menus/BackButton.h"
#include "shell/menus/Exitting.h"
#include "shell/menus/FadeInOut.h"
#include "shell/menus/Loading.h"
#include "shell/menus/starter.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/translation/Trl.h"
#include "tests/shell/menus/MenusTestSupport.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
class StartUpTest : public gwtest::MenusTest {
 protected:
  // The alpha the fade drew this frame; nullopt when it drew nothing.
  static std::optional<float> DrawnAlpha() {
    if (Overlay::draws().empty()) return std::nullopt;
    const OverlayDraw& d = Overlay::draws().back();
    return d.texture ? d.texture->GetPixel(0, 0).a * d.color.a : d.color.a;
  }
  // Steps frames until `seconds` of game time passed since `from` (frames of 1/100 s).
  static void Until(double from, double seconds) {
    while (Time::timeAsDouble() < from + seconds - 1e-6) World::Frame(0.01f);
  }
  static void Press(KeyCode k, int frames) {
    Input::SetKey(k, true);
    Frames(frames);
    Input::SetKey(k, false);
    Frames(1);
  }
};
}  // namespace

TEST_F(StartUpTest, TheFirstSceneOpensTheCloudSceneOnItsEleventhFrame) {
  ASSERT_EQ(SceneManager::FirstScene(), "start");
  SceneManager::LoadScene("start");
  EXPECT_TRUE(Platform::devModeChecked);  // at creation, with the key bindings
  EXPECT_FALSE(KeyboardShortcuts::GetCustomShortcutKeys().empty());
  Frames(1);  // the first frame
  Frames(10);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "start");
  // Nothing was translated on the way, so the cloud scene's way on still sees whether a
  // language was ever chosen.
  EXPECT_TRUE(Trl::ID().empty());
  // The cloud scene may move on to the language choice in the frame it opens, so what
  // counts is what was loaded.
  std::vector<std::string> loaded;
  int token = SceneManager::AddSceneLoaded([&](const std::string& n) { loaded.push_back(n); });
  Frames(1);
  SceneManager::RemoveSceneLoaded(token);
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.front(), "CloudSave");
}

TEST_F(StartUpTest, ASteamBuildStopsWithAWindowThatOnlyQuits) {
  Platform::steam = true;
  Open("start");
  Frames(30);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "start");
  EXPECT_FALSE(Object("Start/LoadingText")->activeSelf());
  EXPECT_TRUE(Object("Start/SteamWindow")->activeSelf());
  EXPECT_FALSE(Application::isQuitting());
  Tap("Start/SteamWindow/Quit");
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(StartUpTest, TheFadeDrawsItsAlphaUntilItEnds) {
  auto* fade = CreateGameObject("Screen")->AddComponent<FadeInOut>();
  Frames(1);
  EXPECT_FALSE(DrawnAlpha());  // idle
  struct Case {
    const char* message;
    float at, alpha;  // seconds into a fade of 1 s
  };
  for (Case c : {Case{"FadeOut", 0.25f, 0.25f}, Case{"FadeIn", 0.25f, 0.75f},
                 Case{"FadeOut", 1.01f, -1}, Case{"FadeIn", 1.01f, -1}}) {
    double start = Time::timeAsDouble();
    fade->gameObject()->SendMessage(c.message, 1.0f);
    Until(start, c.at);
    if (c.alpha < 0) {
      EXPECT_FALSE(DrawnAlpha()) << c.message << " " << c.at;
      EXPECT_FALSE(fade->isActive);
    } else {
      ASSERT_TRUE(DrawnAlpha()) << c.message;
      EXPECT_NEAR(*DrawnAlpha(), c.alpha, 0.011f) << c.message << " " << c.at;
      const OverlayDraw& d = Overlay::draws().back();
      EXPECT_EQ(d.rect.width, 1920);  // the whole screen
      EXPECT_EQ(d.rect.height, 1080);
      EXPECT_EQ(d.texture->GetPixel(0, 0).r, 0);
    }
  }
  // A fade-out asked for halfway through a fade-in starts again from clear.
  double start = Time::timeAsDouble();
  fade->FadeIn(1);
  Until(start, 0.5);
  fade->FadeOut(1);
  World::Frame(0.01f);
  ASSERT_TRUE(DrawnAlpha());
  EXPECT_LT(*DrawnAlpha(), 0.02f);
  EXPECT_FALSE(fade->fadeIn);
}

TEST_F(StartUpTest, TheLoadingSceneOpensTheStoredSceneAfterHalfASecond) {
  PlayerPrefs::SetString("sceneToLoad", "uitest");
  Open("loading");
  EXPECT_EQ(Text("LoadingText"), "Loading...");
  Seconds(0.4f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "loading");
  Seconds(0.15f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "uitest");
}

TEST_F(StartUpTest, ANameThatIsNoSceneLeadsToTheMainMenu) {
  for (const char* stored : {"", "nowhere", "../scenes/start", "/etc/passwd", "mission99"}) {
    Log::ClearCaptured();
    PlayerPrefs::SetString("sceneToLoad", stored);
    Open("loading");
    Seconds(0.6f);
    EXPECT_TRUE(Log::Contains(std::string("Loading: \"") + stored + "\" is no scene to load"))
        << stored;
    EXPECT_EQ(SceneManager::ActiveSceneName(), "mainmenu") << stored;
  }
  PlayerPrefs::DeleteKey("sceneToLoad");
  Log::ClearCaptured();
  Open("loading");
  Seconds(0.6f);
  EXPECT_TRUE(Log::Contains("Loading: \"\" is no scene to load"));
}

TEST_F(StartUpTest, LeavingTheGameSaysSoAndQuitsAfterHalfASecond) {
  GameObject* g = CreateGameObject("Bye");
  g->AddComponent<TextMesh>();
  g->AddComponent<Loading>()->exitApp = true;
  Frames(1);
  EXPECT_EQ(g->GetComponent<TextMesh>()->text, "Exiting...");
  Seconds(0.4f);
  EXPECT_FALSE(Application::isQuitting());
  Seconds(0.15f);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");

  Application::ResetQuit();
  CreateGameObject("Door")->AddComponent<Exitting>();
  Frames(1);
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(StartUpTest, TheBackKeyActsOnceAPress) {
  CreateGameObject("Back")->AddComponent<BackButton>()->sceneToLoad = "uitest";
  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "uitest");
  // The next screen's back button, under the same held key, waits for the next press.
  CreateGameObject("Back")->AddComponent<BackButton>();
  Frames(5);
  EXPECT_FALSE(Application::isQuitting());
  Input::SetKey(KeyCode::Escape, false);
  Frames(1);
  Press(KeyCode::Escape, 1);
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(StartUpTest, TheStarterLoadsTheTextsThenShowsItsObject) {
  GameObject* later = CreateGameObject("Later");
  later->SetActive(false);
  CreateGameObject("Starter")->AddComponent<starter>()->objtostart = later;
  Frames(1);
  EXPECT_EQ(Trl::ID(), "EN");
  Seconds(0.25f);
  EXPECT_FALSE(later->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(later->activeSelf());
}
