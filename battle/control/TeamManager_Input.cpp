// The battle controller's frame step: the back key and the keyboard shortcuts, zoom,
// taps, drags and scrolling, the selection of units and spots, the camera rig with its
// area, and the game-speed steps with the pause while the app has lost the focus.
#include "battle/control/TeamManager.h"

#include <algorithm>
#include <array>

#include "battle/control/RewardManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/units/APC.h"
#include "battle/units/Bulldozer.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "battle/units/SoldierMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "shell/campaign/MissionManager.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/settings/Window_KeyboardCustomization.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_Sound.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// With no spot selected the marker is moved far above the field instead of being hidden.
const Vector3 markerParked(0, 5000, 0);
// Indexed by timeScaleI, where 0 is the pause, 2 is normal speed and 6 is five times normal.
// Changing the table means checking normalSpeedI and the limit in UpdateTimeScale.
constexpr std::array<float, 7> speedSteps = {0, 0.5f, 1, 2, 3, 4, 5};
constexpr int normalSpeedI = 2;
constexpr float zoomMin = 8, zoomMax = 20;
constexpr int spotTapSound = 4;   // settings slot B4
constexpr int edgeScrolling = 8;  // settings slot B8 with its speed F8
constexpr float uiRayLength = 5;  // the UI camera reaches only in-world buttons before it

// Gives null for a unit that has no spot as well as for no unit, so callers test the result.
GameObject* UnitSpot(const Soldier* s, const SentryGun* g) {
  if (s) return s->spot.Get();
  if (g) return g->spot.Get();
  return nullptr;
}

// The camera's downward tilt follows the zoom: 50 degrees at zoom 5, 57.2 at zoom 11.
float TiltFor(float zoom) { return (zoom - 5) * 1.2f + 50; }

void SetTilt(Transform* cam, float zoom) {
  Vector3 e = cam->localEulerAngles();
  e.x = TiltFor(zoom);
  cam->SetLocalEulerAngles(e);
}

void SetHeight(Transform* cam, float y) {
  Vector3 p = cam->localPosition;
  p.y = y;
  cam->localPosition = p;
}

bool OnlyPressThisFrame() {
  if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0);
}

// A hardware keyboard the player can use now (a ChromeOS tablet may have folded it away).
bool KeyboardUsable() {
  return Platform::keyboardAvailable() &&
         !(Platform::google_ChromeOS() && Platform::ChromeOS_keyboard_folded());
}
}  // namespace

// At most one gesture branch runs in a frame, with zoom taking precedence over a press, a press
// over a drag and a drag over a release. Edge and key scrolling runs only when no press was there
// to be finished.
void TeamManager::Update() {
  if (locked) return;
  // The flag lets several changes share one refresh of the units and the panel in the next
  // unlocked frame.
  if (updateMembersNow) {
    for (const Obj& m : member)
      if (GameObject* go = m.Get()) BattleMessages::Send(go, BattleMessages::UpdateInfo);
    UpdateInfo();
    updateMembersNow = false;
  }
  if (gameStarted) {
    ProcessKeys();
  }
  if (MUI_Input::zoom) {
    Zoom(-MUI_Input::zoomVal);
  } else if (IsFingerDown() && !MUI_Input::WasClickUIInCurrentFrame() && !IsAnyWindowActive()) {
    ProcessMouseDown();
  } else if (MUI_Input::drag) {
    ProcessMouseDrag();
  } else if (IsFingerUp()) {
    if (!ProcessMouseUp()) ProcessMouseScroll();
  }
  if (Transform* pc = pCamera.Get() ? pCamera->transform() : nullptr) {
    SetTilt(pc, zoom);
    // Eases the height towards zoom. From height 8 to zoom 11 with a frame of 0.1 s, the gap of 3
    // times 0.3 moves it to 8.9. The clamp makes a long frame land on the target instead of
    // overshooting.
    float gap = zoom - pc->localPosition.y;
    SetHeight(pc, pc->localPosition.y + gap * std::clamp(Time::deltaTime() * 3, 0.0f, 1.0f));
  }
}

void TeamManager::ProcessKeys() {
  KeyCode back = MUI_Input::backKeyCode;
  // One press undoes one layer, starting with targeting and ending with ExitGame when nothing else
  // is open. The test for None skips an unassigned back key.
  if (back != KeyCode::None && Input::GetKeyDown(back)) {
    MUI_Sound::Play(0);
    if (grenade > 0)
      GrenadeOff();
    else if (IsShown(confirmWindow))
      CloseConfirmWindow();
    else if (IsShown(spawnMenuButtons))
      OpenCloseSpawnMenuButtons();
    else if (!IsAnySettingsWindowActive())
      ExitGame();
  }
  if (!IsAnyWindowActive()) {
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::SpeedUp)) ChangeTimeScale(1);
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::SpeedDown)) ChangeTimeScale(-1);
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::Pause)) {
      // Leaving the pause goes to normal speed, not to the earlier one: pausing at index 4 and
      // pressing again gives index 2.
      timeScaleI = timeScaleI == 0 ? normalSpeedI : 0;
      UpdateTimeScale();
      Print();
    }
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::ShowHidePanel)) SwitchInfo();
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::SwitchGrenade)) SwitchGrenade();
    // The button's visibility stands for the condition, since CheckHealButton shows it only for a
    // selected soldier that needs healing.
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::Heal) && IsShown(healButton)) HealMember();
    if (KeyboardShortcuts::GetKeyDown(KbdShortcut::Upgrade)) {
      SoldierMenu* menu = soldierMenu ? soldierMenu->GetComponent<SoldierMenu>() : nullptr;
      if (menu && menu->IsShown(3)) UpgradeMember();
    }
  }
  // Kept outside the block above because the open menu itself counts as a window, and the key must
  // still be able to close it. The help key below follows the same pattern.
  if (KeyboardShortcuts::GetKeyDown(KbdShortcut::SpawnMenu) &&
      ((!IsAnyWindowActive() && IsShown(spawnMenu)) || IsShown(spawnMenuButtons)))
    OpenCloseSpawnMenuButtons();
  if (KeyboardShortcuts::GetKeyDown(KbdShortcut::KeyboardHelp)) {
    if (IsShown(keyboardCustomizationWindow)) {
      Show(keyboardCustomizationWindow, false);
    } else if (!IsAnyWindowActive()) {
      Window_KeyboardCustomization::OnOpeningFromShortcut();
      Show(keyboardCustomizationWindow, true);
    }
  }
}

// With grenade at 1, no molotovs and some dynamite, mode 2 is skipped and mode 3 is chosen. Modes
// above 3, such as the airstrike's 10, do not enter the loop and are switched off.
void TeamManager::SwitchGrenade() {
  Soldier* s = soldierScript.Get();
  if (!s || !activeMember) return;
  // The next throwable after the current mode that is still in stock: grenade, molotov,
  // dynamite; past the last one targeting ends.
  for (int mode = grenade + 1; mode <= 3 && grenade < 3; ++mode)
    if (s->grenades[static_cast<size_t>(mode - 1)] > 0) {
      GrenadeOn(mode);
      return;
    }
  GrenadeOff();
}

bool TeamManager::IsFingerDown() const {
  // A press already being tracked is not started again. Otherwise two or more touches count as a
  // press even when none of them began in this frame.
  if (mouseDown) return false;
  if (Input::touchCount() > 1) return true;
  return OnlyPressThisFrame();
}

// This is a state, not an event: it stays true for as long as nothing is held. ProcessMouseUp uses
// mouseDown to tell a real release from idling.
bool TeamManager::IsFingerUp() const {
  return Input::touchCount() == 0 && !Input::GetMouseButton(0);
}

bool TeamManager::IsFingerMoved() const { return MUI_Input::drag; }

void TeamManager::ProcessMouseDown() {
  mouseDown = true;
  mouseDrag = false;
}

// Returns true when the frame has been dealt with, which keeps Update from scrolling. False means
// that no press was in progress.
bool TeamManager::ProcessMouseUp() {
  // A release over the interface or with a window open drops the press without casting a ray, so
  // the tap does not also reach the field behind it.
  if (MUI_Input::WasClickUIInCurrentFrame() || IsAnyWindowActive() || MUI_Input::MUIObject) {
    mouseDown = false;
    return true;
  }
  if (!mouseDown) return false;
  mouseDown = false;
  // A press that turned into a drag has moved the camera already and must not select anything as
  // well.
  if (!mouseDrag) CastRay();
  return true;
}

void TeamManager::ProcessMouseDrag() {
  if (IsAnyWindowActive() || !MUI_Input::drag) return;
  mouseDrag = true;
  Vector2 d = MUI_Input::vDrag;
  // Vertical screen movement maps to world x and horizontal movement to negative z. With dragSpeed
  // 0.1, a drag of 10 to the right lowers z by 1, so the field follows the finger.
  transform()->SetPosition(transform()->position() + Vector3(d.y * dragSpeed, 0, -d.x * dragSpeed));
  ClampCamera();
}

void TeamManager::ProcessMouseScroll() {
  if (!KeyboardUsable() || IsAnyWindowActive()) return;
  // Interpolates the distance moved per frame: with speeds 1 and 3 and a setting of 0.5, the step
  // is 2.
  float s = scrollMinSpeed + (scrollMaxSpeed - scrollMinSpeed) * MUI_data::GetFloat(edgeScrolling);
  int h = 0, v = 0;
  if (MUI_data::Get(edgeScrolling)) {
    // The pointer scrolls at the outermost pixels; on a screen 1920 wide that is x up to 1 or from
    // 1918 on. A key held for the same axis overrides this below.
    Vector3 p = Input::mousePosition();
    if (p.x <= 1) h = -1;
    if (p.x >= static_cast<float>(Screen::width() - 2)) h = 1;
    if (p.y <= 1) v = -1;
    if (p.y >= static_cast<float>(Screen::height() - 2)) v = 1;
  }
  int d = KeyboardShortcuts::GetKey(KbdShortcut::ScrollLeft)    ? -1
          : KeyboardShortcuts::GetKey(KbdShortcut::ScrollRight) ? 1
                                                                : h;
  int e = KeyboardShortcuts::GetKey(KbdShortcut::ScrollUp)     ? 1
          : KeyboardShortcuts::GetKey(KbdShortcut::ScrollDown) ? -1
                                                               : v;
  if (d == 0 && e == 0) return;
  Vector3 p = transform()->position();
  // Up on the screen is negative x and right is positive z, the same axes that dragging uses.
  transform()->SetPosition(p + Vector3(-s * static_cast<float>(e), 0, s * static_cast<float>(d)));
  ClampCamera();
}

void TeamManager::Zoom(float a) {
  // Update passes the negated gesture value, so a positive zoomVal lowers the camera. At 19,
  // adding 3 stops at 20.
  zoom = std::clamp(zoom + a, zoomMin, zoomMax);
  if (GameObject* pc = pCamera.Get()) SetHeight(pc->transform(), zoom);
  // The permitted area depends on zoom, so the position has to be checked again after a change.
  ClampCamera();
}

// The interface camera is asked first, and whatever it hits ends the tap, even an object without
// the "Trigger" tag.
void TeamManager::CastRay() {
  Vector3 at = Input::mousePosition();
  RaycastHit hit;
  if (Camera* ui = camUI.Get()) {
    if (Physics::Raycast(ui->ScreenPointToRay(at), hit, uiRayLength, ui->cullingMask)) {
      if (GameObject* b = hit.gameObject(); b && b->CompareTag("Trigger")) ProcessButton(b);
      return;
    }
  }
  Camera* world = cam.Get();
  if (!world || !Physics::Raycast(world->ScreenPointToRay(at), hit, 1e30f, world->cullingMask))
    return;
  GameObject* go = hit.gameObject();
  if (!go) return;
  // While targeting, the hit point is the order, whatever was hit. Testing this before the tags
  // keeps a throw at a unit or a spot from changing the selection.
  if (grenade > 0) {
    CommandGrenade(hit.point);
    return;
  }
  if (go->CompareTag("Spot")) {
    ProcessSpot(go);
  } else if (go->CompareTag("soldier")) {
    // A unit's spot; a unit that stands on none (yet) is not selected by a tap.
    const Soldier* s = go->GetComponentInParent<Soldier>();
    const SentryGun* g = s ? nullptr : go->GetComponentInParent<SentryGun>();
    if (GameObject* spot = UnitSpot(s, g)) ProcessSpot(spot);
  } else if (go->CompareTag("Bulldozer")) {
    if (!CanOperateBulldozer()) return;
    bulldozer = go->GetComponentInParent<Bulldozer>();
    Bulldozer* b = bulldozer.Get();
    if (!b) return;
    // A machine already activated is sent off directly; otherwise the player is asked first. An
    // activated APC, by contrast, ignores the tap.
    if (b->isActivated)
      b->Go();
    else
      StartConfirmWindow("tBulldozerQuestion");
  } else if (go->CompareTag("Apc")) {
    if (!CanOperateAPC()) return;
    apc = go->GetComponentInParent<APC>();
    if (APC* a = apc.Get(); a && !a->isActivated) StartConfirmWindow("tAPCQuestion");
  } else if (SentryGun* g = sentryGunScript.Get(); g && activeMember) {
    if (g->SetTarget(hit.point) && !dontPlayReady) SFXPlay(sfxReadySG);
  }
}

void TeamManager::ProcessButton(GameObject* button) {
  if (button && button->name == "Center") CenterCameraOnSoldier();
}

void TeamManager::CommandMove(Vector3 t) {
  PlayYes();
  if (GameObject* go = activeMember.Get()) BattleMessages::Send(go, BattleMessages::SetTarget, t);
}

// Passing null clears the selection and parks the marker.
void TeamManager::SelectSpot(GameObject* spot) {
  activeSpot = spot;
  if (GameObject* marker = spotSelect.Get())
    marker->transform()->SetPosition(spot ? spot->transform()->position() : markerParked);
}

// Moving a soldier takes two taps: the first on an empty spot selects it while the soldier stays
// selected, the second sends him. Tapping an occupied spot selects its unit instead.
void TeamManager::ProcessSpot(GameObject* spot) {
  if (!spot) return;
  if (MUI_data::Get(spotTapSound)) MUI_Sound::Play(0);
  Show(confirmWindow, false);
  HideUpgradeSpotButtons();
  GameObject* u = GetSoldierOnSpot(spot);
  Soldier* selected = activeMember ? soldierScript.Get() : nullptr;
  if (!u && selected && spot == activeSpot.Get() && !selected->IsDecoy()) {
    // A second tap on the empty spot already selected: the selected soldier runs there.
    Show(moveSpotButton, false);
    // The spot is assigned before the movement target is given.
    BattleMessages::Send(activeMember.Get(), BattleMessages::SetSpot, spot);
    CommandMove(spot->transform()->position());
    Show(spawnMenu, false);
    Show(spawnMenuButtons, false);
    SelectSpot(spot);
  } else {
    // This must come before ShowUpgradeSpotButtons, which reads activeSpot.
    SelectSpot(spot);
    ShowUpgradeSpotButtons();
    if (u) {
      const Soldier* s = u->GetComponent<Soldier>();
      // A turret has no Soldier component, so s is null and the ammo button stays hidden, as it
      // does for decoys.
      Show(ammoBoxButton, s && !s->IsDecoy() && !RewardManager::alive);
      Show(moveSpotButton, false);
      Show(spawnMenuButtons, false);
      Show(spawnMenu, false);
      ActivateMember(u);
    } else {
      if (!RewardManager::alive) Show(ammoBoxButton, true);
      if (moveSpotAvailable) Show(moveSpotButton, true);
      if (SentryGun* g = sentryGunScript.Get(); g && activeMember) {
        // A turret is deselected quietly; a soldier stays selected for the move order.
        g->Select(false);
        activeMember = nullptr;
      }
      // With a full team the recruit controls are hidden. With no team at all the unit list opens
      // straight away, sparing the player a tap.
      if (TeamCount() < maxTeamSize) {
        Show(spawnMenu, true);
        if (TeamCount() == 0) ShowSpawnMenu();
      } else {
        Show(spawnMenu, false);
        Show(spawnMenuButtons, false);
      }
    }
  }
  Print();
}

// Passing null deselects. The old unit is released completely before the new one is checked, so a
// unit that fails the check leaves nothing selected.
void TeamManager::ActivateMember(GameObject* go) {
  Show(spawnMenu, false);
  Show(spawnMenuButtons, false);
  if (go) {
    soldierScript = go->GetComponent<Soldier>();
    sentryGunScript = go->GetComponent<SentryGun>();
    Soldier* s = soldierScript.Get();
    Show(sellButton, !(s && s->IsCivil()));
  } else {
    soldierScript = nullptr;
    sentryGunScript = nullptr;
  }
  // Tapping the selected unit again just returns the marker to its spot, without repeating the
  // voice or resetting the menu.
  if (go == activeMember.Get()) {
    if (GameObject* spot = UnitSpot(soldierScript.Get(), sentryGunScript.Get())) SelectSpot(spot);
    return;
  }
  if (GameObject* prev = activeMember.Get())
    BattleMessages::Send(prev, BattleMessages::Select, false);
  Show(soldierMenu, false);
  // Targeting belongs to the unit being left, so it ends before the selection changes.
  GrenadeOff();
  activeMember = nullptr;
  SelectSpot(nullptr);
  UpdateInfo();
  int slot = GetMemberIndex(go);
  // A unit that is not in the team list or whose slot is no longer alive cannot be selected.
  if (!go || slot < 0 || !aliveMember[static_cast<size_t>(slot)]) return;
  Soldier* s = soldierScript.Get();
  if (s && !s->IsDecoy()) PlayReady();
  if (sentryGunScript && !dontPlayReady) SFXPlay(sfxReadySG);
  activeMember = go;
  Show(soldierMenu, true);
  BattleMessages::Send(go, BattleMessages::Select, true);
  if (GameObject* spot = UnitSpot(s, sentryGunScript.Get())) SelectSpot(spot);
  UpdateInfo();
}

void TeamManager::CenterCameraOnSoldier() {
  GameObject* unit = activeMember.Get();
  if (!unit) return;
  Vector3 u = unit->transform()->position();
  Transform* rig = transform();
  // Up on the screen is negative x, so the offset of 6 sets the rig back from the unit. Its height
  // is kept.
  rig->SetPosition(Vector3(u.x + 6, rig->position().y, u.z));
  ClampCamera();
}

// The level's own markers take precedence; without a complete pair the limits come from
// MissionManager.
void TeamManager::ClampCamera() {
  if (boundaries)
    ClampCameraInternal();
  else
    MissionManager::ClampCamera(transform(), zoom);
}

void TeamManager::ClampCameraInternal() {
  // Zoomed in, the area widens so the edges can still be brought to the middle.
  float m = std::max(0.0f, 15 - zoom);
  Transform* rig = transform();
  Vector3 p = rig->position();
  // At zoom 8 the margin m is 7, which widens x by 7 and z by 14 on each side. From zoom 15
  // upwards it is 0.
  p.x = std::clamp(p.x, cameraMin.x - m, cameraMax.x + m);
  p.z = std::clamp(p.z, cameraMin.z - 2 * m, cameraMax.z + 2 * m);
  rig->SetPosition(p);
}

void TeamManager::CenterCamera() {
  Transform* pc = pCamera.Get() ? pCamera->transform() : nullptr;
  if (pc) {
    // The tilt must be set before forward is read below, or the rig would be placed for the old
    // angle.
    SetTilt(pc, zoom);
    SetHeight(pc, zoom);
  }
  GameObject* centre = GameObject::Find("CameraCenter");
  if (!centre) return;
  Vector3 c = centre->transform()->position();
  Vector3 f = pc ? pc->forward() : Vector3::forward();
  Transform* rig = transform();
  // Steps back from the centre against the view direction by zoom units: with c.x = 10, f.x = -0.5
  // and zoom 12, the rig's x becomes 16.
  rig->SetPosition(Vector3(c.x - f.x * zoom, rig->position().y, c.z - f.z * zoom));
  Destroy(centre);
}

// Both markers are required. If the second is absent, boundaries is not set here and ClampCamera
// keeps using MissionManager.
void TeamManager::InitCameraBoundaries() {
  GameObject* lo = GameObject::Find("Data/CameraMin");
  if (!lo) return;
  cameraMin = lo->transform()->position();
  Destroy(lo);
  GameObject* hi = GameObject::Find("Data/CameraMax");
  if (!hi) return;
  cameraMax = hi->transform()->position();
  Destroy(hi);
  // The markers may stand at any two opposite corners. Ordering each axis matters because
  // std::clamp requires its lower limit not to exceed the upper one.
  if (cameraMin.x > cameraMax.x) std::swap(cameraMin.x, cameraMax.x);
  if (cameraMin.z > cameraMax.z) std::swap(cameraMin.z, cameraMax.z);
  boundaries = true;
}

// Callers use this to hold back field input, so a new window has to be covered here or taps will
// pass through to the field.
bool TeamManager::IsAnyWindowActive() const {
  return IsShown(spawnMenuButtons) || IsShown(confirmWindow) || IsAnySettingsWindowActive();
}

bool TeamManager::IsAnySettingsWindowActive() const {
  return std::any_of(settingsWindows.begin(), settingsWindows.end(),
                     [](const Obj& w) { return IsShown(w); });
}

void TeamManager::UpdateTimeScale() {
  Log::Info("UpdateTimeScale() ");
  timeScaleI = std::clamp(timeScaleI, 0, maxTimeScaleI);
  // maxTimeScaleI may lie beyond the table, so an index above its last entry falls back to normal
  // speed before the lookup.
  if (timeScaleI > 6) {
    timeScaleI = normalSpeedI;
    timeScale = 1;
  } else {
    timeScale = speedSteps[static_cast<size_t>(timeScaleI)];
  }
  Time::SetTimeScale(timeScale);
  if (GameObject* frame = timeFrame.Get(); frame && !timeItems.empty()) {
    // If the speed bar has fewer buttons than there are steps, the frame rests on the last one:
    // with 5 items, index 6 marks item 4.
    size_t i = std::min(static_cast<size_t>(timeScaleI), timeItems.size() - 1);
    if (GameObject* item = timeItems[i].Get())
      frame->transform()->SetPosition(item->transform()->position());
  }
}

// The index may leave the range for a moment, as UpdateTimeScale clamps it: slowing down at 0
// stays at 0.
void TeamManager::ChangeTimeScale(int i) {
  timeScaleI += i;
  UpdateTimeScale();
  Print();
}

void TeamManager::SetTime(int i) {
  // The last button of the speed bar stands for the fastest speed allowed.
  timeScaleI = i == 4 ? maxTimeScaleI : i;
  UpdateTimeScale();
}

void TeamManager::TimePause() {
  timeScaleI = 0;
  UpdateTimeScale();
  Print();
}

void TeamManager::TimePlay() {
  timeScaleI = normalSpeedI;
  UpdateTimeScale();
  Print();
}

void TeamManager::ResetTimeScale() {
  timeScaleI = normalSpeedI;
  UpdateTimeScale();
}

// Unlike TimePause this leaves timeScaleI and timeScale untouched, which lets RestoreTime bring
// back the chosen speed.
void TeamManager::StopTime() {
  Time::SetTimeScale(0);
  Print();
}

void TeamManager::RestoreTime() {
  Time::SetTimeScale(timeScale);
  Print();
}

void TeamManager::SwitchInfo() {
  bShowInfo = !bShowInfo;
  UpdateInfo();
}

void TeamManager::OnApplicationFocus(bool focus) {
  Log::Info("OnApplicationFocus " + std::string(focus ? "True" : "False"));
  if (!Platform::google_4_PC() && !Platform::google_ChromeOS()) return;
  // The flag keeps a repeated loss of focus from storing the 0 set here as the speed to return to.
  if (!focus && !focusPaused) {
    // Saves the engine's current scale, not the timeScale field. If the recruit menu had stopped
    // time, the saved value is 0 and the game stays stopped on return.
    timeScaleBeforeFocus = Time::timeScale();
    Time::SetTimeScale(0);
    focusPaused = true;
  } else if (focus && focusPaused) {
    Time::SetTimeScale(timeScaleBeforeFocus);
    timeScaleBeforeFocus = 0;
    focusPaused = false;
  }
}

// Logs only; the time scale is handled by OnApplicationFocus.
void TeamManager::OnApplicationPause(bool pause) {
  Log::Info("OnApplicationPause " + std::string(pause ? "True" : "False"));
}
