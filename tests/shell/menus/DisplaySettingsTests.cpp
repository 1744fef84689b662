/*
 * Covers the display settings: the frame rates of FPSSetup, the resolution, monitor and quality
 * rows of WindowSettingsResolution, and the volume that VolumeSetup gives a sound source. The
 * window reads the screen when it is shown, so tests set monitors, resolution and platform before
 * they call MakeWindow. Resolution, full-screen and quality steps normally stay edits until
 * OnApplyResolutionChanges writes them to the screen and PlayerPrefs. A monitor switch, and a
 * quality step on Windows Store builds, is stored at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "cloudsave/CloudSaveTypes.h"
#include "cloudsave/CloudSave_Checkbox.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "shell/menus/FPSSetup.h"
#include "shell/menus/MenusTypes.h"
#include "shell/menus/WindowSettingsResolution.h"
#include "shell/settings/VolumeSetup.h"
#include "tests/support/GameTest.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {

class DisplaySettingsTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterCloudSaveTypes();
    RegisterMenusTypes();
  }

  static Monitor MakeMonitor(int w, int h, std::vector<Resolution> modes) {
    Monitor m;
    m.name = "M";
    m.systemWidth = w;
    m.systemHeight = h;
    m.resolutions = std::move(modes);
    return m;
  }

  // The display window with its rows, shown once the screen is set up.
  WindowSettingsResolution* MakeWindow() {
    GameObject* root = CreateGameObject("WindowSettings");
    // The root stays inactive until every row is connected, so the window does not start with
    // empty fields.
    root->SetActive(false);
    auto* w = root->AddComponent<WindowSettingsResolution>();
    auto child = [&](const char* name) {
      GameObject* g = CreateGameObject(name);
      g->transform()->SetParent(root->transform());
      return g;
    };
    auto text = [&](const char* name) { return child(name)->AddComponent<TextMesh>(); };
    w->resolutionValue = text("ResolutionValue");
    w->monitorValue = text("MonitorValue");
    w->qualityValue = text("QualityValue");
    w->checkboxFullScreen = child("FullScreen")->AddComponent<CloudSave_Checkbox>();
    w->resolutionPrev = child("ResPrev");
    w->resolutionNext = child("ResNext");
    w->resolutionPrev_off = child("ResPrevOff");
    w->resolutionNext_off = child("ResNextOff");
    w->monitorPrev = child("MonPrev");
    w->monitorNext = child("MonNext");
    w->qualityPrev = child("QPrev");
    w->qualityNext = child("QNext");
    w->buttonApplyResolution = child("Apply");
    // Showing the root makes the window read the current screen, so later changes to Display are
    // not part of what it starts with.
    root->SetActive(true);
    return w;
  }
};

TEST_F(DisplaySettingsTest, FrameRatesFollowTheRefreshRate) {
  // On a PC the limited rate is half the refresh rate in whole numbers, but at least 30: 75 gives
  // 37, and 50 gives 30 instead of 25. A refresh rate of 0 counts as 120 there. In the phone rows
  // the limited rate is always 30, and 120 Hz gives a high rate of 60 while 90 Hz keeps its 90.
  struct Case {
    int hz;
    bool phone;
    int limited, high;
  } cases[] = {
      {144, false, 72, 144}, {120, false, 60, 120}, {60, false, 30, 60}, {0, false, 60, 120},
      {50, false, 30, 50},   {75, false, 37, 75},   {90, true, 30, 90},  {120, true, 30, 60},
      {60, true, 30, 60},    {0, true, 30, 60},
  };
  for (const Case& c : cases) {
    FPSSetup::Rates r = FPSSetup::RatesFor(c.hz, c.phone);
    EXPECT_EQ(r.limited, c.limited) << c.hz << (c.phone ? " phone" : " PC");
    EXPECT_EQ(r.high, c.high) << c.hz << (c.phone ? " phone" : " PC");
  }

  // The high rate is in force while slot B9 is on; the screen never sleeps.
  Platform::android = false;
  FPSSetup::Init();
  EXPECT_TRUE(Log::Contains("FPSSetup Init currentResolution.refreshRate="));
  // This test does not set slot 9, so the expected rate follows whatever the slot holds.
  EXPECT_EQ(Application::targetFrameRate(),
            MUI_data::Get(9) ? FPSSetup::valHigh : FPSSetup::valLimited);
  EXPECT_TRUE(Display::neverSleep());
}

TEST_F(DisplaySettingsTest, TheFrameRateCheckboxesExcludeEachOtherAndStoreSlotB9) {
  // Fixed rates make the label texts independent of the refresh rate of the machine that runs the
  // test.
  FPSSetup::valLimited = 30;
  FPSSetup::valHigh = 60;
  MUI_data::Load();
  MUI_data::Set(9, false);
  GameObject* g = CreateGameObject("Fps");
  g->SetActive(false);
  auto* fps = g->AddComponent<FPSSetup>();
  fps->checkboxLimited = CreateGameObject("Limited")->AddComponent<CloudSave_Checkbox>();
  fps->checkboxHigh = CreateGameObject("High")->AddComponent<CloudSave_Checkbox>();
  fps->textLimited = CreateGameObject("TL")->AddComponent<TextMesh>();
  fps->textHigh = CreateGameObject("TH")->AddComponent<TextMesh>();
  // The checkbox calls its handler by object and function name. Only the high one is connected,
  // because it is the only one clicked here.
  fps->checkboxHigh->objectToCall = g;
  fps->checkboxHigh->functionToCall = "OnClickHigh";
  g->SetActive(true);
  Frames(1);
  EXPECT_EQ(fps->textLimited->text, "30");
  EXPECT_EQ(fps->textHigh->text, "60");
  EXPECT_TRUE(fps->checkboxLimited->isChecked());
  EXPECT_FALSE(fps->checkboxHigh->isChecked());

  fps->checkboxHigh->Click();
  EXPECT_FALSE(fps->checkboxLimited->isChecked());
  EXPECT_TRUE(MUI_data::Get(9));
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_TRUE(Log::Contains("FPSSetup UpdateFramerate 60"));
  // Set changes the value in memory alone. That Load brings back true shows that the click itself
  // had stored it.
  MUI_data::Set(9, false);
  MUI_data::Load();  // stored
  EXPECT_TRUE(MUI_data::Get(9));
}

TEST_F(DisplaySettingsTest, TheResolutionRowOffersEachSizeOnceAndAppliesTheChoice) {
  Display::SetMonitors(
      {MakeMonitor(1920, 1080, {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}})});
  // The window opens on the smallest size of the list, so the way back is closed and its "off"
  // twin is shown instead.
  Display::SetResolution(1280, 720, false);
  WindowSettingsResolution* w = MakeWindow();
  // The monitor lists three modes, but 1920 x 1080 at 60 and at 144 Hz is one size, which leaves
  // two.
  ASSERT_EQ(w->currentResolutions.size(), 2u);
  EXPECT_EQ(w->resolutionValue->text, "1280 x 720");
  EXPECT_EQ(w->monitorValue->text, "Monitor 1");
  EXPECT_FALSE(w->resolutionPrev->activeSelf());
  EXPECT_TRUE(w->resolutionPrev_off->activeSelf());
  EXPECT_TRUE(w->resolutionNext->activeSelf());
  EXPECT_FALSE(w->buttonApplyResolution->activeSelf());
  EXPECT_FALSE(w->checkboxFullScreen->isChecked());

  w->OnNextResolution();
  w->OnNextResolution();  // there is no larger one
  EXPECT_EQ(w->resolutionValue->text, "1920 x 1080");
  EXPECT_TRUE(w->buttonApplyResolution->activeSelf());
  EXPECT_EQ(Screen::width(), 1280);  // nothing happens before "apply"
  w->OnNextQuality();                // already the highest level
  w->OnPrevQuality();
  w->OnApplyResolutionChanges();
  // The new size does not have to be in force when the call returns, so a few frames pass before
  // the screen is read.
  Frames(4);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_FALSE(w->resolutionChanged);
  EXPECT_FALSE(w->buttonApplyResolution->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(Display::prefWidth), 1920);
  EXPECT_EQ(PlayerPrefs::GetInt(Display::prefHeight), 1080);
  EXPECT_EQ(PlayerPrefs::GetInt(Display::prefFullScreenMode), Display::windowedMode);
  // Levels count from 0, so the highest is size - 1 and one step down is size - 2. The extra
  // OnNextQuality above must neither wrap round nor go past the end, or this number would differ.
  EXPECT_EQ(PlayerPrefs::GetInt(Display::prefQuality), Display::qualityNames().size() - 2);
  EXPECT_EQ(Display::qualityLevel(), static_cast<int>(Display::qualityNames().size()) - 2);

  // Full screen and back; closing drops edits, showing again reads the screen.
  w->OnSwitchFullscreen(true);
  EXPECT_TRUE(w->checkboxFullScreen->isChecked());
  // The full-screen edit was never applied, so after hiding and showing the window is back at
  // windowed, which is 0.
  w->gameObject()->SetActive(false);
  w->gameObject()->SetActive(true);
  EXPECT_FALSE(w->resolutionChanged);
  EXPECT_EQ(w->currentFullScreen, 0);
}

TEST_F(DisplaySettingsTest, WithoutAResolutionListTheControlsStayInert) {
  // With no modes to offer, none of the calls below may change the screen, write a preference or
  // quit the game.
  Display::SetMonitors({MakeMonitor(1920, 1080, {})});
  Screen::SetSize(1280, 720);
  WindowSettingsResolution* w = MakeWindow();
  w->OnSwitchFullscreen(true);
  w->OnNextResolution();
  w->OnApplyResolutionChanges();
  w->SwitchMonitor(0);
  Frames(4);
  EXPECT_EQ(w->resolutionValue->text, "");
  EXPECT_FALSE(PlayerPrefs::HasKey(Display::prefWidth));
  EXPECT_FALSE(PlayerPrefs::HasKey(Display::prefFullScreenMode));
  EXPECT_FALSE(PlayerPrefs::HasKey("OpenSettingsOnStart"));
  EXPECT_FALSE(Application::isQuitting());
  EXPECT_EQ(Screen::width(), 1280);
}

TEST_F(DisplaySettingsTest, SwitchingTheMonitorKeepsAFittingModeOrGoesFullScreenAndRestarts) {
  // The second monitor is 1920 x 1080. A 1280 x 720 window fits and keeps its mode and size. A
  // window of exactly the monitor's size no longer counts as fitting, so it is stored as full
  // screen, as is the 2560 x 1440 case, both at 1920 x 1080.
  struct Case {
    const char* what;
    int width, height;
    bool fullScreen;
    int storedMode, storedWidth, storedHeight;
  } cases[] = {
      {"a small window stays", 1280, 720, false, Display::windowedMode, 1280, 720},
      {"a window as large as the monitor", 1920, 1080, false, Display::fullScreenWindowMode, 1920,
       1080},
      {"a larger full screen", 2560, 1440, true, Display::fullScreenWindowMode, 1920, 1080},
  };
  for (const Case& c : cases) {
    // Every round ends with the game quitting and the same keys written. Left in place, they would
    // hide a write that is missing in the next round.
    Application::ResetQuit();
    PlayerPrefs::DeleteAll();
    Display::SetMonitors(
        {MakeMonitor(2560, 1440, {{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}}),
         MakeMonitor(1920, 1080, {{1280, 720, 60}, {1920, 1080, 60}})});
    // The monitor is chosen before the resolution, and both before the window is made, since the
    // window starts from them.
    Display::SetCurrentMonitor(0);
    Display::SetResolution(c.width, c.height, c.fullScreen);
    WindowSettingsResolution* w = MakeWindow();
    // The first of two monitors is current, so there is only a way forward.
    EXPECT_FALSE(w->monitorPrev->activeSelf()) << c.what;
    EXPECT_TRUE(w->monitorNext->activeSelf()) << c.what;
    w->OnNextMonitor();
    EXPECT_EQ(PlayerPrefs::GetInt(Display::prefMonitor), 1) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt(Display::prefFullScreenMode), c.storedMode) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt(Display::prefWidth), c.storedWidth) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt(Display::prefHeight), c.storedHeight) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("OpenSettingsOnStart"), 1) << c.what;
    EXPECT_TRUE(Application::isQuitting()) << c.what;
    EXPECT_EQ(w->restartNewMonitorIndex, -1);
    // The old window must be gone before the next round changes the monitors and makes another.
    Destroy(w->gameObject());
    Frames(1);
  }
  // A stored monitor outside the displays reads as the first.
  PlayerPrefs::SetInt(Display::prefMonitor, 7);
  EXPECT_EQ(MakeWindow()->monitorValue->text, "Monitor 1");
}

TEST_F(DisplaySettingsTest, OnWindowsStoreBuildsAQualityStepIsStoredAtOnce) {
  // Set before the window is made, because the resolution and full-screen rows are hidden when it
  // is shown.
  Platform::winStore = true;
  WindowSettingsResolution* w = MakeWindow();
  EXPECT_FALSE(w->resolutionValue->gameObject()->activeSelf());
  EXPECT_FALSE(w->checkboxFullScreen->gameObject()->activeSelf());
  w->OnPrevQuality();
  // No apply step is needed here: the level is already both stored and in force, and the apply
  // button stays hidden.
  EXPECT_EQ(PlayerPrefs::GetInt(Display::prefQuality), w->currentQualityIndex);
  EXPECT_EQ(Display::qualityLevel(), w->currentQualityIndex);
  EXPECT_FALSE(PlayerPrefs::HasKey(Display::prefWidth));
  EXPECT_FALSE(w->buttonApplyResolution->activeSelf());
}

TEST_F(DisplaySettingsTest, ASoundSourceGetsTheWeaponSoundVolume) {
  MUI_data::Load();
  // Slot 1 of the float values holds the volume that the source should take over.
  MUI_data::SetFloat(1, 0.25f);
  GameObject* g = CreateGameObject("Gun");
  // Both components are added while the object is inactive, so VolumeSetup finds the AudioSource
  // when the object is activated.
  g->SetActive(false);
  g->AddComponent<AudioSource>();
  g->AddComponent<VolumeSetup>();
  g->SetActive(true);
  EXPECT_FLOAT_EQ(g->GetComponent<AudioSource>()->volume, 0.25f);
}

}  // namespace
