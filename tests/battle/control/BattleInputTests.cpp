// The battle controller's hand: speed steps and their keys, zoom and tilt, the camera area,
// drags and scrolling, taps on spots and units, the back key's order and the focus pause,
// driven through the input hub on the test battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/SoldierMenu.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/MissionTables.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/translation/Trl.h"
#include "tests/battle/BattleFixture.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_Sound.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace gwtest {
namespace {

// Records the unit commands its object gets, in order.
class UnitOrders : public Component {
 public:
  // The order matters: a run to a new spot must give SetSpot before SetTarget. The arguments are
  // dropped, so the tests check the destination on the soldier itself.
  std::vector<std::string> got;
  void SetSpot(GameObject*) { got.push_back("SetSpot"); }
  void SetTarget(Vector3) { got.push_back("SetTarget"); }
  // Binds the message names to the methods, so that orders sent by name to the object reach this
  // recorder too.
  static void Describe(TypeBuilder<UnitOrders>& t) {
    t.Message("SetSpot", &UnitOrders::SetSpot).Message("SetTarget", &UnitOrders::SetTarget);
  }
};

// Adds shortcuts for driving the controller's keys and for placing its transform, which carries
// the camera. Panning moves that transform, while zoom and tilt act on the camera below it.
class BattleInputTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Register<UnitOrders>("UnitOrders");
  }
  // Looks the key up in the current bindings, so the tests do not depend on particular key codes.
  static void Press(KbdShortcut s) { PressKey(KeyboardShortcuts::GetKeyCode(s)); }
  Vector3 Rig() const { return team->transform()->position(); }
  void MoveRig(Vector3 p) { team->transform()->SetPosition(p); }
  std::string Hint() const { return team->UI_InfoText->text; }
};

// The speed index is not the speed: 0 is paused, and from 2 upwards the time scale is the index
// minus one, so index 2 runs at 1, index 4 at 3 and index 6 at 5.
TEST_F(BattleInputTest, SpeedStepsFollowTheKeysWithinTheCapOfTheUpgrades) {
  StartedBattle();
  ASSERT_EQ(team->maxTimeScaleI, 4);
  team->timeScaleI = 3;
  // Writing the index alone changes nothing in the clock; this call applies it.
  team->UpdateTimeScale();
  // Empties the captured log so that the line looked for after the pause comes from the pause.
  Log::ClearCaptured();
  // Pause at speed 2 stops the game; pause again gives normal speed, not the speed before.
  Press(KbdShortcut::Pause);
  EXPECT_EQ(team->timeScaleI, 0);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Log::Contains("UpdateTimeScale() "));
  Press(KbdShortcut::Pause);
  EXPECT_EQ(team->timeScaleI, 2);
  EXPECT_EQ(Time::timeScale(), 1);
  // Two presses lead from 2 to the cap of 4; the other four must have no effect.
  for (int i = 0; i < 6; ++i) Press(KbdShortcut::SpeedUp);
  EXPECT_EQ(team->timeScaleI, 4);
  EXPECT_EQ(Time::timeScale(), 3);
  for (int i = 0; i < 6; ++i) Press(KbdShortcut::SpeedDown);
  EXPECT_EQ(team->timeScaleI, 0);
  // The speed bar's last button stands for the fastest speed allowed.
  team->SetTime(4);
  EXPECT_EQ(team->timeScaleI, 4);
  EXPECT_EQ(team->timeFrame->transform()->position(),
            team->timeItems.back()->transform()->position());
}

TEST_F(BattleInputTest, UpgradesRaiseTheFastestSpeedAndItsMarkerStaysOnTheLastButton) {
  Own({201, 202});
  StartedBattle();
  // The two upgrades lift the cap from 4 to 6 while the bar keeps its five buttons, so the last
  // button now stands for index 6.
  EXPECT_EQ(team->maxTimeScaleI, 6);
  team->SetTime(4);
  EXPECT_EQ(team->timeScaleI, 6);
  EXPECT_EQ(Time::timeScale(), 5);
  ASSERT_EQ(team->timeItems.size(), 5u);
  EXPECT_EQ(team->timeFrame->transform()->position(), team->timeItems[4]->transform()->position());
  team->SetTime(2);
  EXPECT_EQ(team->timeFrame->transform()->position(), team->timeItems[2]->transform()->position());
}

TEST_F(BattleInputTest, TheSpeedBarWorksThroughTheHudButNotBehindAnOpenWindow) {
  StartedBattle();
  team->ProcessSpot(SpotAt(0));  // the first spot opens the recruit menu
  ASSERT_TRUE(Shown(team->spawnMenuButtons));
  TapHud("BattleHUD/UI/SpeedBar/Speed3");
  // Index 2 is the normal speed the battle started with, so the open recruit menu swallowed the
  // tap.
  EXPECT_EQ(team->timeScaleI, 2);
  team->OpenCloseSpawnMenuButtons();
  team->ExitGame();
  TapHud("BattleHUD/UI/SpeedBar/Speed3");
  EXPECT_EQ(team->timeScaleI, 2);
  TapHud("BattleHUD/UI/ConfirmWindow/No");
  EXPECT_FALSE(Shown(team->confirmWindow));
  StepSeconds(1.1f);  // the buttons' lock after a press
  TapHud("BattleHUD/UI/SpeedBar/Speed3");
  // The same tap now works: the Speed3 button selects index 3, which is time scale 2.
  EXPECT_EQ(team->timeScaleI, 3);
  EXPECT_EQ(Time::timeScale(), 2);
}

TEST_F(BattleInputTest, ZoomStaysBetween8And20AndTheTiltFollowsIt) {
  StartedBattle();
  Transform* pc = team->pCamera->transform();
  // Tilt and height move together: height 11 goes with 57.2 degrees and height 8 with 53.6, which
  // is 1.2 degrees for each unit of zoom.
  EXPECT_NEAR(pc->localEulerAngles().x, 57.2f, 0.01f);
  EXPECT_NEAR(pc->localPosition.y, 11, 0.01f);
  // The wheel zooms in (towards 8) and the height follows at once.
  for (int i = 0; i < 10; ++i) {
    Input::AddScroll(1);
    Frames(1);
  }
  EXPECT_EQ(team->zoom, 8);
  EXPECT_NEAR(pc->localPosition.y, 8, 0.01f);
  EXPECT_NEAR(pc->localEulerAngles().x, 53.6f, 0.01f);
  team->Zoom(30);
  EXPECT_EQ(team->zoom, 20);
}

TEST_F(BattleInputTest, TheCameraAreaWidensWhenZoomedInAndFallsBackOnTheMissionTable) {
  StartedBattle();
  ASSERT_TRUE(team->boundaries);
  // The scene's area: -8..8 in x, -14..4 in z.
  EXPECT_EQ(team->cameraMin.x, -8);
  EXPECT_EQ(team->cameraMax.z, 4);
  // The marker objects are gone once their positions have been taken over into cameraMin and
  // cameraMax.
  EXPECT_EQ(GameObject::Find("Data/CameraMin"), nullptr);
  struct Case {
    float zoom;
    Vector3 want;
  } cases[] = {{8, {15, 0, 18}}, {15, {8, 0, 4}}, {20, {8, 0, 4}}};
  for (const Case& c : cases) {
    team->zoom = c.zoom;
    // A point far outside the area makes the clamped position equal to the limit itself.
    MoveRig({100, Rig().y, 100});
    team->ClampCamera();
    EXPECT_EQ(Rig().x, c.want.x) << c.zoom;
    EXPECT_EQ(Rig().z, c.want.z) << c.zoom;
  }
  team->zoom = 8;
  MoveRig({-100, Rig().y, -100});
  team->ClampCamera();
  EXPECT_EQ(Rig().x, -15);
  EXPECT_EQ(Rig().z, -28);
  // Without the scene's markers the mission table's area holds: mission 0 at zoom 11.
  team->boundaries = false;
  team->zoom = 11;
  MissionManager::mIndex = 0;
  MoveRig({100, Rig().y, -100});
  team->ClampCamera();
  // The table's area widens by a different rule: at zoom 11 the missing zoom is 4, of which a
  // third is added in x and the whole in z.
  EXPECT_FLOAT_EQ(Rig().x, MissionTables::xMax[0] + 4 / 3.0f);
  EXPECT_FLOAT_EQ(Rig().z, MissionTables::zMin[0] - 4);
}

TEST_F(BattleInputTest, ADragPansByTheScreenWidthAndIsNoTap) {
  StartedBattle();
  // A full screen width is worth 24 units of drag; on a screen 1200 pixels wide that is 0.02 for
  // each pixel.
  ASSERT_FLOAT_EQ(team->dragSpeed, 24.0f / static_cast<float>(Screen::width()));
  // Zoom 8 gives the widest camera area, so the limits do not cut the drag short.
  team->zoom = 8;
  MoveRig({0, Rig().y, 0});
  Vector3 from = Rig();
  // A finger down on empty ground, moved 100 pixels to the right over a few frames.
  float x = 400, y = 300;
  Input::TouchDown(0, {x, y});
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Input::TouchMove(0, {x + 10.0f * static_cast<float>(i), y});
    Frames(1);
  }
  Input::TouchUp(0);
  Frames(1);
  // The flag is still set after the finger is lifted, and the release has selected no spot.
  EXPECT_TRUE(team->mouseDrag);
  // Screen left and right lie along the world's z axis: moving the finger right lowers z and
  // leaves x alone.
  EXPECT_LT(Rig().z, from.z - 0.5f);
  EXPECT_NEAR(Rig().x, from.x, 0.001f);
  EXPECT_EQ(team->activeSpot.Get(), nullptr);
}

TEST_F(BattleInputTest, KeysAndTheScreenEdgeScrollByTheSettingsSpeed) {
  StartedBattle();
  team->zoom = 8;
  // Float slot 8 holds the scroll speed and is separate from the on/off slot 8 used for edge
  // scrolling below. A value of 0.5 gives 0.2 + 0.55 = 0.75 units for a frame.
  MUI_data::SetFloat(8, 0.5f);
  const float s = 0.2f + 1.1f * 0.5f;
  // Keeps the pointer away from the edges, so that the keys alone move the camera.
  Input::SetMousePosition({400, 300});
  MoveRig({0, Rig().y, 0});
  // The key is held for exactly one frame, which makes the expected distance exactly one step.
  Input::SetKey(KeyboardShortcuts::GetKeyCode(KbdShortcut::ScrollLeft), true);
  Frames(1);
  Input::SetKey(KeyboardShortcuts::GetKeyCode(KbdShortcut::ScrollLeft), false);
  EXPECT_NEAR(Rig().z, -s, 1e-4f);
  Input::SetKey(KeyboardShortcuts::GetKeyCode(KbdShortcut::ScrollUp), true);
  Frames(1);
  Input::SetKey(KeyboardShortcuts::GetKeyCode(KbdShortcut::ScrollUp), false);
  EXPECT_NEAR(Rig().x, -s, 1e-4f);
  // The pointer 1 pixel from the left edge pans while edge scrolling is on (slot B8).
  MoveRig({0, Rig().y, 0});
  MUI_data::Set(8, true);
  Input::SetMousePosition({1, 300});
  Frames(1);
  EXPECT_NEAR(Rig().z, -s, 1e-4f);
  // The pointer stays at the edge, so the standstill comes from the setting alone.
  MUI_data::Set(8, false);
  Frames(1);
  EXPECT_NEAR(Rig().z, -s, 1e-4f);
  // Without a keyboard nothing scrolls.
  MUI_data::Set(8, true);
  Device::UseProfile("phone");
  Platform::ResetForTests();
  Frames(1);
  EXPECT_NEAR(Rig().z, -s, 1e-4f);
}

TEST_F(BattleInputTest, ASelectedSoldierRunsToAnEmptySpotTappedTwice) {
  StartedBattle();
  Soldier* s = PlaceSoldier(0, 0);
  ASSERT_NE(s, nullptr);
  // The recorder sits on the soldier's own object and so receives the same orders as the soldier.
  auto* orders = s->gameObject()->AddComponent<UnitOrders>();
  // Clears the selection so that the first tap has to select the soldier itself.
  team->ActivateMember(nullptr);
  TapWorld(SpotAt(0));
  EXPECT_EQ(team->activeMember.Get(), s->gameObject());
  EXPECT_EQ(team->activeSpot.Get(), SpotAt(0));
  // Spot B: selected, recruiting offered, the soldier stays selected for the move.
  TapWorld(SpotAt(1));
  EXPECT_EQ(team->activeSpot.Get(), SpotAt(1));
  EXPECT_EQ(team->activeMember.Get(), s->gameObject());
  EXPECT_TRUE(Shown(team->spawnMenu));
  EXPECT_EQ(Hint(), Trl::Get("tTapToRun"));
  EXPECT_TRUE(orders->got.empty());
  TapWorld(SpotAt(1));
  // The first tap on the empty spot gave no order; the second gives both, and the soldier's spot
  // changes at once, before it has run there.
  EXPECT_EQ(orders->got, (std::vector<std::string>{"SetSpot", "SetTarget"}));
  EXPECT_EQ(s->spot.Get(), SpotAt(1));
  EXPECT_FALSE(Shown(team->spawnMenu));
  EXPECT_EQ(team->spotSelect->transform()->position(), SpotAt(1)->transform()->position());
}

TEST_F(BattleInputTest, AnEmptySpotDeselectsATurretAndTheFirstOneOpensTheRecruitMenu) {
  StartedBattle();
  TapWorld(SpotAt(2));
  // No unit yet: the recruit menu opens at once.
  EXPECT_TRUE(Shown(team->spawnMenuButtons));
  team->OpenCloseSpawnMenuButtons();
  EXPECT_FALSE(Shown(team->spawnMenuButtons));
  int turret = -1;
  // Looks the turret type up in the unit table, so the test does not depend on its number; the
  // last matching type is taken.
  for (size_t t = 0; t < team->setupSoldier.size(); ++t)
    if (team->setupSoldier[t].sentryGun) turret = static_cast<int>(t);
  ASSERT_GE(turret, 0);
  GameObject* g = PlaceUnit(turret, 0);
  team->ActivateMember(g);
  ASSERT_EQ(team->activeMember.Get(), g);
  TapWorld(SpotAt(1));
  // Unlike a soldier, which stays selected for a possible run, the turret loses the selection when
  // an empty spot is tapped.
  EXPECT_EQ(team->activeMember.Get(), nullptr);
  EXPECT_EQ(team->activeSpot.Get(), SpotAt(1));
  EXPECT_FALSE(Shown(team->spawnMenuButtons));
}

TEST_F(BattleInputTest, TheBackKeyEndsTargetingThenTheWindowThenTheMenuThenAsksToAbort) {
  StartedBattle();
  SoundsOn();
  Soldier* s = PlaceSoldier(0, 0);
  team->ActivateMember(s->gameObject());
  team->GrenadeOn(1);
  // Targeting and the window are open together on purpose: the first press may end just one of
  // them.
  team->StartConfirmWindow("tAbortMission");
  ASSERT_TRUE(Shown(team->confirmWindow));
  KeyCode back = MUI_Input::backKeyCode;
  PressKey(back);
  EXPECT_EQ(team->grenade, 0);
  EXPECT_TRUE(Shown(team->confirmWindow));
  PressKey(back);
  EXPECT_FALSE(Shown(team->confirmWindow));
  team->OpenCloseSpawnMenuButtons();
  PressKey(back);
  EXPECT_FALSE(Shown(team->spawnMenuButtons));
  // Closing the recruit menu must also set the clock going again, because the open menu stops it.
  EXPECT_EQ(Time::timeScale(), 1);
  // Nothing is left to close, so this press opens the abort question, which stops the clock.
  PressKey(back);
  EXPECT_TRUE(Shown(team->confirmWindow));
  EXPECT_EQ(team->confirmAction, "tAbortMission");
  EXPECT_EQ(Time::timeScale(), 0);
  team->ButtonNo();
  // With a settings window open the key only clicks.
  team->keyboardCustomizationWindow->SetActive(true);
  PressKey(back);
  EXPECT_FALSE(Shown(team->confirmWindow));
  EXPECT_TRUE(Shown(team->keyboardCustomizationWindow));
}

TEST_F(BattleInputTest, KeysWaitForTheStartAndForALockedController) {
  // StartBattle leaves the battle in its start-up phase, where the speed key must be ignored; 2.1
  // s later the start is over.
  StartBattle();
  Press(KbdShortcut::SpeedUp);
  EXPECT_EQ(team->timeScaleI, 2);
  StepSeconds(2.1f);
  team->Lock();
  Press(KbdShortcut::SpeedUp);
  EXPECT_EQ(team->timeScaleI, 2);
  team->Unlock();
  Press(KbdShortcut::SpeedUp);
  EXPECT_EQ(team->timeScaleI, 3);
  // The panel key toggles the side panel; the recruit key needs the recruit button shown.
  bool panel = Shown(team->sideMenu);
  Press(KbdShortcut::ShowHidePanel);
  EXPECT_NE(Shown(team->sideMenu), panel);
  // No spot is selected yet, so there is no recruit button on screen and the key does nothing.
  Press(KbdShortcut::SpawnMenu);
  EXPECT_FALSE(Shown(team->spawnMenuButtons));
  team->ProcessSpot(SpotAt(3));
  ASSERT_TRUE(Shown(team->spawnMenuButtons));
  Press(KbdShortcut::SpawnMenu);
  EXPECT_FALSE(Shown(team->spawnMenuButtons));
  Press(KbdShortcut::SpawnMenu);
  EXPECT_TRUE(Shown(team->spawnMenuButtons));
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(BattleInputTest, TheGrenadeKeyWalksThroughTheThrowablesInStock) {
  StartedBattle();
  Soldier* s = PlaceSoldier(0, 0);
  team->ActivateMember(s->gameObject());
  // Entry n of the stock belongs to mode n + 1. The key goes to mode 1, skips the empty mode 2 to
  // reach 3, and then, with nothing left, returns to 0.
  s->grenades = {2, 0, 1, 0, 0};
  Press(KbdShortcut::SwitchGrenade);
  EXPECT_EQ(team->grenade, 1);
  Press(KbdShortcut::SwitchGrenade);
  EXPECT_EQ(team->grenade, 3);
  Press(KbdShortcut::SwitchGrenade);
  EXPECT_EQ(team->grenade, 0);
}

TEST_F(BattleInputTest, LosingTheFocusOnAPcStopsTheGameAndRegainingItRestoresTheSpeed) {
  StartedBattle();
  team->SetTime(3);
  ASSERT_EQ(Time::timeScale(), 2);
  team->OnApplicationFocus(false);
  EXPECT_EQ(Time::timeScale(), 0);
  // A repeated loss of focus must not save the stopped clock's 0 over the remembered speed of 2.
  team->OnApplicationFocus(false);
  team->OnApplicationFocus(true);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_FALSE(team->focusPaused);
  EXPECT_TRUE(Log::Contains("OnApplicationFocus False"));
  // A phone does not pause on focus loss.
  Device::UseProfile("phone");
  Platform::ResetForTests();
  team->OnApplicationFocus(false);
  EXPECT_EQ(Time::timeScale(), 2);
}

}  // namespace
}  // namespace gwtest
