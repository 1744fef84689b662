/*
 * Places a camera rig in front of its parent, moves it within limits and carries out the exits to
 * other scenes. Start records the parent's position, and Zoom and Scroll measure their limits from
 * that record, so it has to come first; later moves of the parent are not followed. Update hands
 * the shared MUI_Input state to one of the two each frame, a zoom before a drag. The exits share
 * the coroutine Leave.
 */
#include "shell/menus/Menu.h"

#include <algorithm>

#include "battle/control/TeamManager.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"
#include "toolkit/MUI_Input.h"

using namespace engine;

void Menu::Start() {
  Transform* t = transform();
  if (Transform* p = t->parent()) addParentPos = p->position();
  Vector3 at = t->position();
  at.z = addParentPos.z - 7;
  t->SetPosition(at);
  // A zoom of 0 just clamps: the depth of -7 is pulled into zoomMin..zoomMax if the scene narrowed
  // that range. While Blocked() holds, the rig stays at -7.
  Zoom(0);
  at = t->position();
  at.x = addParentPos.x;
  at.y = addParentPos.y + 1.5f;
  t->SetPosition(at);
  // Inside a battle the battle's own fades run.
  if (!TeamManager::instance) SendMessage("FadeIn", 0.3f, SendMessageOptions::DontRequireReceiver);
  if (!SaveWrapper::HasKey(SaveKeys::Cash)) SaveWrapper::SetInt(SaveKeys::Cash, 0);
  Switch2D3D();
}

void Menu::Update() {
  if (MUI_Input::zoom)
    Zoom(MUI_Input::zoomVal);
  else if (MUI_Input::drag)
    Scroll(MUI_Input::vDrag);
}

bool Menu::Blocked() const {
  if (noScrollAtAll) return true;
  GameObject* b = noScrollWhenThisActive.Get();
  return b && b->activeInHierarchy();
}

void Menu::Zoom(float a) {
  if (Blocked()) return;
  Vector3 p = transform()->position();
  p.z = std::clamp(p.z + a, addParentPos.z + static_cast<float>(zoomMin),
                   addParentPos.z + static_cast<float>(zoomMax));
  transform()->SetPosition(p);
}

void Menu::Scroll(Vector2 v) {
  if (Blocked()) return;
  Vector3 p = transform()->position();
  // Pixels to world units: the same drag moves further the further back the rig is.
  float s = 11.0f / static_cast<float>(std::max(Screen::width(), 1)) *
            ((addParentPos.z - p.z - 5) / 5 + 1);
  // At 5 units from the parent the factor is 1, so a drag across the screen's width moves 11
  // units; at 10 units it is (10 - 5) / 5 + 1 = 2, so 22. The minus moves the rig against the
  // drag, which makes the picture follow the pointer.
  p.x = std::clamp(p.x - v.x * s, addParentPos.x - 7, addParentPos.x + 7);
  p.y = std::clamp(p.y - v.y * s, addParentPos.y - 22, addParentPos.y + 9);
  transform()->SetPosition(p);
}

void Menu::Switch2D3D() {
  Vector3 e = transform()->localEulerAngles();
  e.x = 0;
  transform()->SetLocalEulerAngles(e);
  UpdateButtons();
}

void Menu::UpdateButtons() {
  if (TextMesh* t = cashText.Get())
    t->text = Trl::Get("tCash") + ": " + Format::Cash(SaveWrapper::GetInt(SaveKeys::Cash));
  float angle = transform()->localEulerAngles().x;
  for (GameObject* u : GameObject::FindGameObjectsWithTag("Upgrade")) {
    Vector3 e = u->transform()->localEulerAngles();
    e.x = angle;
    u->transform()->SetLocalEulerAngles(e);
  }
}

// A mode of 0 or more replaces the shared difficulty; -1 keeps it, so Play opens the map in the
// current mode. `scene` is read again after the wait, so the text must outlive the coroutine, as
// the literals below do.
Task Menu::Leave(const char* scene, int mode) {
  if (mode >= 0) MissionManager::difficulty = mode;
  SendMessage("FadeOut", 0.35f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.3f);
  SceneManager::LoadScene(scene);
}

Task Menu::MainMenu() { return Leave("mainmenu", 0); }
Task Menu::Play() { return Leave("missions", -1); }
Task Menu::StartShop() { return Leave("shop", 2); }

void Menu::Describe(TypeBuilder<Menu>& t) {
  t.Field("cashText", &Menu::cashText)
      .Field("noScrollWhenThisActive", &Menu::noScrollWhenThisActive)
      .Field("noScrollAtAll", &Menu::noScrollAtAll)
      .Field("zoomMin", &Menu::zoomMin)
      .Field("zoomMax", &Menu::zoomMax)
      .Message("Zoom", &Menu::Zoom)
      .Message("Switch2D3D", &Menu::Switch2D3D)
      .Message("UpdateButtons", &Menu::UpdateButtons)
      .Message("MainMenu", &Menu::MainMenu)
      .Message("Play", &Menu::Play)
      .Message("StartShop", &Menu::StartShop);
}
