/*
 * Checks the main menu and what hangs on it: scene changes with their fade, language, cloud status
 * lines, extras links, the menu camera, the menu music and the real scenes. The earlier tests
 * build small objects by hand, run frames or seconds of game time and read the resulting fields
 * and static state. The scene tests load a whole scene instead and act through simulated mouse
 * input on its buttons. Settings, saves, the active scene and the opened links are global, so the
 * order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleTypes.h"
#include "cloudsave/CloudSave_Controller.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"
#include "shell/conditions/GameConditionResult.h"
#include "shell/menus/ExtrasScreen.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/MenuZoomAndDrag.h"
#include "shell/menus/MenusTypes.h"
#include "shell/music/MusicManager.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Translate.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Button.h"
#include "tests/support/GameTest.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {

class MainMenuTest : public gwtest::GameTest {
 protected:
  // The base set-up has to come first, as the menu types are registered on top of what it
  // prepares.
  void SetUp() override {
    GameTest::SetUp();
    RegisterMenusTypes();
  }
  // The menu on its own object, with the scenes it opens as empty stand-ins.
  MainMenu* MakeMenu() {
    Resources::SetDataPath(GW_TEST_FIXTURES "/mainmenu");
    GameObject* g = CreateGameObject("MainMenu");
    auto* m = g->AddComponent<MainMenu>();
    Frames(1);
    return m;
  }
  // A background login of the cloud save runs.
  static void LoggingIn(bool on) {
    GameObject* g = CreateGameObject("Cloud");
    // The object stays inactive and the instance is assigned by hand, so the controller is present
    // without its object ever being switched on.
    g->SetActive(false);
    auto* c = g->AddComponent<CloudSave_Controller>();
    CloudSave_Controller::instance = c;
    // The menu is told of a login by this field alone; without it the controller exists but no
    // login is under way.
    if (on) c->backgroundLoginCoroutine = g->AddComponent<CloudSave_ServerCoroutine_Login>();
  }
};

// Each message is sent twice, once during a login and once without. Those marked as waiting must
// be dropped while the login runs; the others must go through either way.
TEST_F(MainMenuTest, EachNavigationFadesOutAndOpensItsScene) {
  struct Case {
    const char* message;
    int mode;
    const char* scene;
    int difficulty;  // -1: unchanged
    bool waitsForLogin;
  } cases[] = {
      {"StartGame", 3, "missions", 3, true},
      {"Upgrades", 0, "menu", 0, true},
      {"Upgrades", 1, "menuGold", 1, true},
      {"Upgrades", 4, "menuGold", 4, true},
      {"Shop", 0, "shop", 2, false},
      {"StartGetMoney", 0, "getMoney", -1, false},
      {"LoadSetLanguage", 0, "languageSelect", -1, false},
      {"Cloud", 0, "CloudSave", -1, true},
  };
  for (const Case& c : cases) {
    for (bool loggingIn : {true, false}) {
      // SetUp runs once per test, not once per case, so each pass clears the world and then
      // repeats the registrations and the opening of the preferences before building objects.
      ResetAllState();
      RegisterEngineTypes();
      RegisterMenusTypes();
      PlayerPrefs::Open();
      // No case sets -1 as a difficulty, so finding it afterwards proves that the navigation left
      // the value alone.
      MissionManager::difficulty = -1;
      LoggingIn(loggingIn);
      MainMenu* m = MakeMenu();
      const std::string what = std::string(c.message) + (loggingIn ? " while logging in" : "");
      // The handler is found by its name, so this also covers the registration of the message.
      // Shop gets 0 here yet must leave difficulty 2, so it doesn't take the mode from the
      // argument.
      m->gameObject()->SendMessage(c.message, c.mode);
      if (loggingIn && c.waitsForLogin) {
        EXPECT_FALSE(m->loading) << what;
        // A full second is well past the fade, so a scene that was merely delayed would have
        // opened by now.
        Seconds(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "") << what;
        EXPECT_EQ(MissionManager::difficulty, -1) << what;
        continue;
      }
      EXPECT_TRUE(m->loading) << what;
      // The two waits bracket the fade: at 0.25 seconds the scene must not be open yet, at 0.35 it
      // must be.
      Seconds(0.25f);
      EXPECT_NE(SceneManager::ActiveSceneName(), c.scene) << what << ": before the wait";
      Seconds(0.1f);
      EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene) << what;
      EXPECT_EQ(MissionManager::difficulty, c.difficulty) << what;
    }
  }
}

TEST_F(MainMenuTest, OnlyTheFirstOfTwoQuickTapsOpensItsScene) {
  MainMenu* m = MakeMenu();
  m->gameObject()->SendMessage("Shop");
  // If this second tap were handled, the difficulty would become 1. The 2 checked below shows that
  // it was refused before writing anything, not just that its scene lost.
  m->gameObject()->SendMessage("StartGame", 1);
  m->StartMainMenu();  // an immediate one is ignored too
  Seconds(0.5f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "shop");
  EXPECT_EQ(MissionManager::difficulty, 2);

  // A new menu is made for each further navigation, because one that has begun to leave ignores
  // later requests.
  MainMenu* again = MakeMenu();
  again->Leaderboards();
  // No time passes between the call and the check, so this navigation has no fade.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "leaderboards");  // at once

  MainMenu* last = MakeMenu();
  last->Exit();
  last->Exit();
  EXPECT_FALSE(Application::isQuitting());  // after the fade
  Seconds(0.35f);
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(MainMenuTest, TheLanguageMenuTranslatesHiddenTextsToo) {
  GameObject* hidden = CreateGameObject("Hidden");
  auto* text = hidden->AddComponent<TextMesh>();
  text->text = "tLanguage";
  hidden->AddComponent<Translate>();
  // Hidden before the menu exists, so the text can't rely on its own frames to be translated; the
  // menu has to reach inactive objects.
  hidden->SetActive(false);
  MainMenu* m = CreateGameObject("MainMenu")->AddComponent<MainMenu>();
  Frames(1);
  // Index 9 comes right after French, so its EN is a real fallback and not the language left from
  // the case before.
  struct Case {
    int index;
    const char* code;
  } cases[] = {{1, "PL"}, {0, "EN"}, {5, "FR"}, {9, "EN"}, {-1, "EN"}, {8, "IT"}};
  for (const Case& c : cases) {
    m->SetLanguage(c.index);
    EXPECT_EQ(Trl::GetCurrentLanguageCode(), c.code) << c.index;
    EXPECT_EQ(text->text, Trl::Get("tLanguage")) << c.index;
  }
  // The loop compares the text with the table's own answer, which would also match if both gave
  // back the bare key. The literal words rule that out.
  m->SetLanguage(1);
  EXPECT_EQ(text->text, "Polski");
  m->SetLanguage(0);
  EXPECT_EQ(text->text, "English");
}

TEST_F(MainMenuTest, TheCloudLinesFollowTheLoginAndTheConditionsAnswer) {
  GameObject* on = CreateGameObject("On");
  GameObject* off = CreateGameObject("Off");
  GameObject* g = CreateGameObject("MainMenu");
  // Kept inactive until both line objects are assigned, so the menu starts with its fields filled.
  g->SetActive(false);
  auto* m = g->AddComponent<MainMenu>();
  m->cloudLoggedOn = on;
  m->cloudLoggedOff = off;
  g->SetActive(true);
  Frames(1);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // The session is filled with no call to the menu; one frame is enough for the lines to swap, so
  // the menu looks at the session while running.
  CloudSave_UserSession::logged_email = "a@b.cd";
  CloudSave_UserSession::logged_password = "pw";
  Frames(1);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  // A condition answers by writing into the result object passed with the message. The shared
  // pointer keeps that object alive for the sender to read after the call.
  auto ask = [&](const char* condition) {
    auto r = std::make_shared<GameConditionResult>();
    g->SendMessage(condition, r);
    return r->result;
  };
  EXPECT_FALSE(ask("GameCondition_CanShowSteamAppButton"));
  EXPECT_TRUE(ask("GameCondition_CanShowHelpOnSteamButton"));
  m->OnClickShowSteamApp();
  // A stored 0 differs from a missing key. With no key the help button shows, with 0 neither
  // button does, and with 1234 the app button appears.
  PlayerPrefs::SetInt("SteamAppId", 0);
  m->OnClickShowSteamApp();
  EXPECT_FALSE(ask("GameCondition_CanShowHelpOnSteamButton"));
  EXPECT_FALSE(ask("GameCondition_CanShowSteamAppButton"));
  // Both clicks so far, one without the key and one with 0, must have opened nothing.
  EXPECT_TRUE(Application::openedURLs().empty());
  PlayerPrefs::SetInt("SteamAppId", 1234);
  EXPECT_TRUE(ask("GameCondition_CanShowSteamAppButton"));
  m->OnClickShowSteamApp();
  ASSERT_EQ(Application::openedURLs().size(), 1u);
  EXPECT_EQ(Application::openedURLs()[0], "https://store.steampowered.com/app/1234");

  EXPECT_TRUE(MainMenu::IsMainScreenDisplayed() == false);  // no main screen set
  // The object borrowed as main screen is active at this point, since the login above switched it
  // on, so the screen counts as displayed.
  m->mainScreen = on;
  EXPECT_TRUE(MainMenu::IsMainScreenDisplayed());
  // Removal is checked a frame later, when the static instance must no longer point at the
  // destroyed menu.
  Destroy(g);
  Frames(1);
  EXPECT_FALSE(MainMenu::instance);
}

TEST_F(MainMenuTest, TheBookLinkPaysOnceAndItsTeaserStaysHidden) {
  SaveWrapper::SetInt("Cash", 500);
  auto makeScreen = [&] {
    GameObject* g = CreateGameObject("Extras");
    // The teaser list is filled while the object is inactive, so the screen already has it when it
    // starts.
    g->SetActive(false);
    auto* e = g->AddComponent<ExtrasScreen>();
    e->teaser.push_back(CreateGameObject("Teaser"));
    g->SetActive(true);
    Frames(1);
    return e;
  };
  ExtrasScreen* e = makeScreen();
  EXPECT_TRUE(e->teaser[0]->activeSelf());
  e->OpenLink1();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 2500);
  // The key stores the amount paid, 2000, which took the cash from 500 to 2500. Its presence is
  // what stops a second payment.
  EXPECT_EQ(PlayerPrefs::GetInt("LinkClicked1"), 2000);
  EXPECT_FALSE(e->teaser[0]->activeSelf());
  e->OpenLink1();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 2500);
  // The second click still opens the page; only the reward is withheld.
  EXPECT_EQ(Application::openedURLs().size(), 2u);
  EXPECT_FALSE(makeScreen()->teaser[0]->activeSelf());  // a later visit
  e->OpenLink2();
  e->Facebook();
  // Two book clicks, the second link and the Facebook one make four.
  EXPECT_EQ(Application::openedURLs().size(), 4u);
}

TEST_F(MainMenuTest, TheMenuCameraDragsOnlyOnALargeMoveAndZoomsWithinItsBox) {
  Screen::SetSize(800, 600);  // a drag needs more than 20 pixels in one frame
  GameObject* cam = CreateGameObject("MenuCamera");
  auto* z = cam->AddComponent<MenuZoomAndDrag>();
  z->min = {-10, -10, -12};
  z->max = {10, 10, -4};
  cam->transform()->SetPosition({0, 0, -5});
  Input::SetMousePosition({400, 300});
  Input::SetMouseButton(0, true);
  // This frame records where the press began, so the moves below are measured from 400.
  Frames(1);
  // Five steps of 10 pixels add up to 50, more than the limit of 20, yet no drag begins because
  // the limit applies to each frame's move and not to the sum.
  for (int i = 1; i <= 5; ++i) {
    Input::SetMousePosition({400.0f + 10 * i, 300});
    Frames(1);
  }
  EXPECT_FALSE(z->drag);
  EXPECT_FALSE(Button::locked);
  EXPECT_NEAR(cam->transform()->position().x, -50 * 8.0f / 800, 1e-4f);  // moved all the same
  // From 450 to 475 is 25 pixels in one frame, which passes the limit. The drag locks the buttons
  // so that letting go over one doesn't press it.
  Input::SetMousePosition({475, 300});
  Frames(1);
  EXPECT_TRUE(z->drag);
  EXPECT_TRUE(Button::locked);
  Input::SetMouseButton(0, false);
  // The lock outlives the drag: it still holds three frames after the release and is gone after
  // five.
  Frames(3);
  EXPECT_FALSE(z->drag);
  EXPECT_TRUE(Button::locked);  // the release presses no button
  Frames(2);
  EXPECT_FALSE(Button::locked);

  // From -5, scrolling in by 3 and 10 and then back by 10 pushes against the box, and the depth
  // must stay within it after each frame.
  for (float notches : {3.0f, 10.0f, -10.0f}) {
    Input::AddScroll(notches);
    Frames(1);
    const float zpos = cam->transform()->position().z;
    EXPECT_GE(zpos, -12);
    EXPECT_LE(zpos, -4);
  }
  // With the construction's box (min = max) the camera cannot move at all.
  GameObject* fixed = CreateGameObject("Fixed");
  fixed->AddComponent<MenuZoomAndDrag>();
  fixed->transform()->SetPosition({-7, -19, -5});
  Input::AddScroll(4);
  Input::SetMouseButton(0, true);
  Frames(1);
  // A jump from 475, 300 to 100, 100 is far beyond the drag limit, so both panning and zooming are
  // tried against the closed box.
  Input::SetMousePosition({100, 100});
  Frames(1);
  EXPECT_EQ(fixed->transform()->position(), (Vector3{-7, -19, -5}));
  Input::SetMouseButton(0, false);
  Frames(5);
}

class MusicTest : public MainMenuTest {
 protected:
  MusicManager* MakePlayer(const char* name = "Music") {
    GameObject* g = CreateGameObject(name);
    // The clip is added before the object is switched on, so the player finds its audio source and
    // something to play when it starts.
    g->SetActive(false);
    g->AddComponent<AudioSource>();
    auto* m = g->AddComponent<MusicManager>();
    m->clip.push_back(AudioClip::LoadAsset("menu_music"));
    g->SetActive(true);
    Frames(1);
    return m;
  }
};

TEST_F(MusicTest, TheMenuMusicFollowsTheSettingsAndStaysOffDuringABattle) {
  MUI_data::Load();
  MUI_data::SetFloat(3, 0.8f);
  MusicManager* m = MakePlayer();
  ASSERT_EQ(MusicManager::instance.Get(), m);
  EXPECT_TRUE(m->audioSrc->isPlaying());
  // The volume is half the setting: 0.8 gives 0.4.
  EXPECT_FLOAT_EQ(m->audioSrc->volume, 0.4f);

  // A second player brought by a later scene removes itself.
  MakePlayer("Music2");
  Frames(1);
  EXPECT_FALSE(GameObject::Find("Music2"));
  EXPECT_EQ(MusicManager::instance.Get(), m);

  MusicManager::Play(1);  // a battle starts
  EXPECT_FALSE(m->audioSrc->isPlaying());
  // Turning the setting off and on again must not restart the music, as the battle state outranks
  // the setting.
  MUI_data::Set(3, false);
  Frames(2);
  MUI_data::Set(3, true);  // switched on in the battle's settings: still silent
  Frames(2);
  EXPECT_FALSE(m->audioSrc->isPlaying());
  // The record of played sounds is emptied so that the last entry below can only come from the
  // restart after the battle.
  AudioSource::ClearPlayed();
  MusicManager::Play(0);  // the battle ends
  // Ending the battle only changes the state; the sound itself starts in the next frame.
  EXPECT_FALSE(m->audioSrc->isPlaying());
  Frames(1);
  EXPECT_TRUE(m->audioSrc->isPlaying());
  ASSERT_FALSE(AudioSource::played().empty());
  EXPECT_EQ(AudioSource::played().back().clip, "menu_music");

  MUI_data::Set(3, false);
  Frames(1);
  EXPECT_FALSE(m->audioSrc->isPlaying());
  MUI_data::Set(3, true);
  Frames(1);
  EXPECT_TRUE(m->audioSrc->isPlaying());
}

TEST_F(MusicTest, AFullScreenAdSilencesTheMenuMusic) {
  RegisterBattleTypes();  // the ads service connects its hook
  ASSERT_TRUE(MusicManager::isFullScreenAdVisible);
  bool adShows = false;
  // The connected hook is replaced by one the test controls, so an ad can come and go between
  // frames.
  MusicManager::isFullScreenAdVisible = [&] { return adShows; };
  MUI_data::Load();
  MUI_data::SetFloat(3, 0.6f);
  MusicManager* m = MakePlayer();
  adShows = true;
  Frames(1);
  // The ad brings the volume to zero, and the setting of 0.6 gives 0.3 again once it closes.
  EXPECT_FLOAT_EQ(m->audioSrc->volume, 0);
  adShows = false;
  Frames(1);
  EXPECT_FLOAT_EQ(m->audioSrc->volume, 0.3f);
}

}  // namespace

namespace {

// The real scenes, driven by taps on their buttons.
class MainMenuSceneTest : public MainMenuTest {
 protected:
  // The path is cut at its first slash: "Main Camera/Extras/Back" looks for a root "Main Camera"
  // and then "Extras/Back" below it. Roots awaiting removal are passed over, and a matching root
  // without the child lets the search go on. A miss records a failure and returns null.
  static GameObject* Object(const std::string& path) {
    size_t slash = path.find('/');
    for (GameObject* r : World::Roots()) {
      if (r->name != path.substr(0, slash) || r->IsMarkedForRemoval()) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    ADD_FAILURE() << "no object " << path;
    return nullptr;
  }
  // The target must be active in the hierarchy, as a player can't press a hidden button. A failed
  // assertion here leaves only this helper; the test itself carries on.
  static void Tap(const std::string& path) {
    GameObject* g = Object(path);
    ASSERT_TRUE(g && g->activeInHierarchy()) << path;
    Camera* cam = Object("Main Camera")->GetComponent<Camera>();
    Vector3 p = cam->WorldToScreenPoint(g->transform()->position());
    Input::SetMousePosition({p.x, p.y});
    Input::SetMouseButton(0, true);
    // Press and release need a frame each to be noticed, and one more lets the effect show.
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(2);
  }
  static void Open(const char* scene) {
    SceneManager::LoadScene(scene);
    Frames(3);
  }
};

TEST_F(MainMenuSceneTest, TheMainMenuOpensItsPanelsAndScenes) {
  Screen::SetSize(1280, 720);
  Open("mainmenu");
  ASSERT_TRUE(MainMenu::instance);
  EXPECT_TRUE(MainMenu::IsMainScreenDisplayed());
  EXPECT_TRUE(MusicManager::instance);
  EXPECT_FALSE(Object("Main Camera/CloudConfictMessage")->activeSelf());
  EXPECT_TRUE(Object("Main Camera/Screen_Main/Cloud_Status_Text"));
  EXPECT_EQ(Object("Main Camera/Screen_Main/Title")->GetComponent<TextMesh>()->text, "GRAVEWATCH");

  Tap("Main Camera/Screen_Main/Settings");
  EXPECT_FALSE(MainMenu::IsMainScreenDisplayed());
  EXPECT_TRUE(Object("Main Camera/SettingsPanel")->activeSelf());
  Tap("Main Camera/SettingsPanel/B3");  // music off
  EXPECT_FALSE(MUI_data::Get(3));
  Tap("Main Camera/SettingsPanel/Display");
  EXPECT_EQ(Object("Main Camera/DisplayWindow/ResolutionValue")->GetComponent<TextMesh>()->text,
            "1280 x 720");
  // Each Back must return to the settings panel, or the next tap would find its target inactive.
  Tap("Main Camera/DisplayWindow/Back");
  Tap("Main Camera/SettingsPanel/Keys");
  EXPECT_TRUE(Object("Main Camera/KeyboardWindow")->activeSelf());
  Tap("Main Camera/KeyboardWindow/CloseToSettings");
  EXPECT_TRUE(Object("Main Camera/SettingsPanel")->activeSelf());
  Tap("Main Camera/SettingsPanel/Back");
  EXPECT_TRUE(MainMenu::IsMainScreenDisplayed());
  // The setting is changed in memory only and then loaded again. Getting false back proves that
  // the panel's Back had stored it.
  MUI_data::Set(3, true);
  MUI_data::Load();
  EXPECT_FALSE(MUI_data::Get(3));  // saved on the way back

  Tap("Main Camera/Screen_Main/Extras");
  Tap("Main Camera/Extras/Book");
  EXPECT_EQ(PlayerPrefs::GetInt("LinkClicked1"), 2000);
  Tap("Main Camera/Extras/MoreGames");  // the maker's other games
  EXPECT_TRUE(Object("GamesPromoList")->activeSelf());
  Tap("GamesPromoList/PromoList/Close");
  EXPECT_FALSE(Object("GamesPromoList")->activeSelf());
  Tap("Main Camera/Extras/Back");

  Tap("Main Camera/Screen_Main/FreeCash");
  // This navigation fades, so half a second is allowed for it.
  Seconds(0.5f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "getMoney");
}

TEST_F(MainMenuSceneTest, TheLanguageChoiceStoresTheLanguageAndGoesOnToTheMainMenu) {
  Open("languageSelect");
  Tap("Main Camera/Screen_Languages/LangPL");
  // Each tap stores its language at once, before Continue is pressed.
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "PL");
  EXPECT_EQ(Object("Main Camera/Screen_Languages/Current")->GetComponent<TextMesh>()->text,
            "Polski");
  Tap("Main Camera/Screen_Languages/LangEN");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "EN");
  Tap("Main Camera/Screen_Languages/Continue");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "mainmenu");
}

}  // namespace
