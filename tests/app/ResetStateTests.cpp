// What one test leaves in a layer's statics never reaches the next: every fixture calls
// ResetAllState, which must reach each layer the program registered.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameTypes.h"
#include "battle/control/WaveManager.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/config/GameConfig.h"
#include "shell/music/MusicManager.h"
#include "shell/translation/Trl.h"
#include "tests/support/TestWorld.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_InputText.h"
#include "toolkit/MUI_click_OpenUrl.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// The test starts with the layers already registered, the same state it must get back by
// registering again after its own reset.
class ResetStateTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterAllTypes();
  }
};
}  // namespace

// Works in three passes: leave a trace in each row's static, reset once, then check the rows in
// table order. One reset has to clear the traces of all layers together.
TEST_F(ResetStateTest, APreviousTestLeavesNoStaticOfAnyLayerSet) {
  // The value left must differ from the fresh one, or the check would pass without a reset: the
  // clock is left at 0 and must come back as 1.
  struct Static {
    const char* name;
    std::function<void()> leave;  // what a previous test could leave behind
    std::function<bool()> isFresh;
  };
  // Two lambdas of the table and the handler added to the scene manager hold a reference to this
  // count, so it is declared ahead of the table and lives as long.
  int loadedNotices = 0;
  const Static statics[] = {
      {"engine: objects", [] { CreateGameObject("Left"); },
       [] { return World::ObjectCount() == 0; }},
      {"engine: clock", [] { Time::SetTimeScale(0); }, [] { return Time::timeScale() == 1; }},
      {"engine: scene notices",
       [&] { SceneManager::AddSceneLoaded([&](const std::string&) { ++loadedNotices; }); },
       [&] {
         // A handler that survived the reset would be called by this load and raise the count to
         // 1. The object count is checked by an earlier row, so objects made by this load cannot
         // disturb it.
         SceneManager::LoadScene("start");
         return loadedNotices == 0;
       }},
      {"engine: input", [] { Input::AddScroll(3); },
       [] {
         World::Frame(1.0f / 60);
         return Input::GetAxis("Mouse ScrollWheel") == 0;
       }},
      {"engine: opened addresses", [] { Application::OpenURL("https://example.com"); },
       [] { return Application::openedURLs().empty(); }},
      {"engine: store writes",
       [] {
         // The check reads the number of flushes, so this row has to save and not only set a key.
         PlayerPrefs::SetInt("k", 1);
         PlayerPrefs::Save();
       },
       [] { return PlayerPrefs::flushCount() == 0; }},
      {"engine: device", [] { Device::UseProfile("phone"); },
       [] { return Device::profile().name == "pc"; }},
      {"toolkit: settings slots", [] { MUI_data::Set(3, true); }, [] { return !MUI_data::Get(3); }},
      {"toolkit: platform", [] { Platform::dev_mode = true; }, [] { return !Platform::dev_mode; }},
      {"toolkit: input hub", [] { MUI_Input::drag = true; }, [] { return !MUI_Input::drag; }},
      {"engine: touch keyboard",
       [] {
         TouchScreenKeyboard::hideInput = true;
         TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, false, false, false, false,
                                   "");
       },
       [] { return !TouchScreenKeyboard::hideInput && !TouchScreenKeyboard::visible(); }},
      {"toolkit: text field in use",
       [] {
         // This row adds an object too, which the first row's check expects to be gone along with
         // its own.
         MUI_InputText::currentInputOwner = CreateGameObject("F")->AddComponent<MUI_InputText>();
       },
       [] { return MUI_InputText::currentInputOwner.IsEmpty(); }},
      {"toolkit: scroll hook", [] { MUI_Input::activeScrollAt = [](Vector2) { return true; }; },
       [] { return !MUI_Input::activeScrollAt; }},
      {"shell: campaign", [] { MissionManager::difficulty = 3; },
       [] { return MissionManager::difficulty == 0; }},
      {"shell: progress account", [] { SaveLoad::loggedAccountId = [] { return 7u; }; },
       [] { return !SaveLoad::loggedAccountId; }},
      {"shell: translation", [] { Trl::SetLanguage("EN"); }, [] { return Trl::ID().empty(); }},
      {"shell: configuration", [] { GameConfig::LoadedConfigFromNet("Left = 1"); },
       [] { return !GameConfig::IsLoaded(); }},
      {"shell: music", [] { MusicManager::Play(1); }, [] { return MusicManager::lastClip == 0; }},
      {"battle: wave controller",
       [] {
         // 25 and true both differ from the expected 10 and false, so each half of the check
         // depends on the reset.
         WaveManager::maxWave = 25;
         WaveManager::startMission = true;
       },
       [] { return WaveManager::maxWave == 10 && !WaveManager::startMission; }},
  };
  for (const Static& s : statics) s.leave();
  ResetAllState();
  // Checked as the next test's set-up sees them, before it registers anything.
  for (const Static& s : statics) EXPECT_TRUE(s.isFresh()) << s.name;
  // The next test's registration connects the hooks between layers again.
  RegisterAllTypes();
  // SetUp has registered the types once already; a second registration in the same process must
  // still leave this hook set.
  EXPECT_TRUE(MUI_click_OpenUrl::configValue);
}
