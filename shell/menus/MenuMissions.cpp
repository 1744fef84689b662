/*
 * Turns the shared zoom and drag input into movement of the rig's local position. Start messages
 * the components on its object first, then sets the depth and last the tilt, because Switch2D3D
 * ends with the Scroll that brings the position inside the bounds.
 */
#include "shell/menus/MenuMissions.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int kTiltedSlot = 7;  // settings slot B7: the tilted map
}

void MenuMissions::Start() {
  SendMessage("FadeIn", 0.3f, SendMessageOptions::DontRequireReceiver);
  if (!SaveWrapper::HasKey(SaveKeys::Cash)) SaveWrapper::SetInt(SaveKeys::Cash, 0);
  SendMessage("Init", {}, SendMessageOptions::DontRequireReceiver);
  SendMessage("UpdateButtons", {}, SendMessageOptions::DontRequireReceiver);
  // A tall screen sees more of the map from further back.
  if (float dpi = Screen::dpi(); dpi > 0) {
    // Pixels to millimetres: 1920 pixels at 400 dpi are 1920 * 25.4 / 400 = 122 mm, so z grows by
    // 122 / 90 = 1.35 and -5 becomes about -6.8. The cap of 150 limits the factor to 1.67.
    float mm = std::clamp(static_cast<float>(Screen::height()) * 25.4f / dpi, 40.0f, 150.0f);
    if (mm > 90) {
      transform()->localPosition.z *= mm / 90;
      // The scaled depth can pass zoomMin, and a zoom of 0 clamps it back.
      Zoom(0);
    }
  }
  Switch2D3D();
}

void MenuMissions::Update() {
  if (MUI_Input::zoom)
    Zoom(MUI_Input::zoomVal);
  else if (MUI_Input::drag)
    Scroll(MUI_Input::vDrag);
}

void MenuMissions::Zoom(float a) {
  Vector3& p = transform()->localPosition;
  p.z = std::clamp(p.z + a, static_cast<float>(zoomMin), static_cast<float>(zoomMax));
}

void MenuMissions::Scroll(Vector2 v) {
  // This holds back panning alone; Zoom does not look at it.
  if (GameObject* b = noScrollWhenThisActive.Get(); b && b->activeInHierarchy()) return;
  Vector3& p = transform()->localPosition;
  // Pixels to map units: the same drag moves the map further the further back the rig is.
  float s = 16.0f / static_cast<float>(std::max(Screen::height(), 1)) * ((-5 - p.z) / 5 + 1);
  // At z -5 a drag over the full screen height moves 16 units; at -8 the factor is 3 / 5 + 1 =
  // 1.6, so 25.6.
  p.x -= v.x * s;
  p.y -= v.y * s;
  if (MUI_data::Get(kTiltedSlot)) {
    p.x = std::clamp(p.x, -2.0f, 2.0f);
    p.y = std::clamp(p.y, -19.0f, 6.0f);
  } else {
    p.x = std::clamp(p.x, -8.0f, 8.0f);
    p.y = std::clamp(p.y, -15.0f, 12.0f);
  }
}

void MenuMissions::Switch2D3D() {
  Vector3 e = transform()->localEulerAngles();
  // 335 degrees is a tilt of -25.
  e.x = MUI_data::Get(kTiltedSlot) ? 335.0f : 0.0f;
  transform()->SetLocalEulerAngles(e);
  // The two views have different bounds, so a move of zero clamps the position to those of the new
  // one.
  Scroll({0, 0});
}

Task MenuMissions::MainMenu() {
  SendMessage("FadeOut", 0.35f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.3f);
  SceneManager::LoadScene("mainmenu");
}

Task MenuMissions::Shop() {
  SendMessage("FadeOut", 0.33f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.3f);
  SceneManager::LoadScene("shop");
}

void MenuMissions::Describe(TypeBuilder<MenuMissions>& t) {
  t.Field("zoomMin", &MenuMissions::zoomMin)
      .Field("zoomMax", &MenuMissions::zoomMax)
      .Field("noScrollWhenThisActive", &MenuMissions::noScrollWhenThisActive)
      .Message("Zoom", &MenuMissions::Zoom)
      .Message("Switch2D3D", &MenuMissions::Switch2D3D)
      .Message("MainMenu", &MenuMissions::MainMenu)
      .Message("Shop", &MenuMissions::Shop);
}
