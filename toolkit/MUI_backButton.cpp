/*
 * Keeps a list of the existing back buttons, joined in Awake and left in OnDestroy, and polls the
 * Back key in each one's Update. The first Update to see the press claims the frame and chooses
 * the target from the whole list, so the receiver may be another button's object.
 */
#include "toolkit/MUI_backButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_Sound.h"

using namespace engine;

std::vector<MUI_backButton*>& MUI_backButton::All() {
  static std::vector<MUI_backButton*> all;  // in creation order
  return all;
}

void MUI_backButton::Awake() { All().push_back(this); }

void MUI_backButton::OnDestroy() {
  auto& all = All();
  // The list holds raw pointers, so a destroyed button must leave it before another Update walks
  // it.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void MUI_backButton::Update() {
  if (MUI_Input::backKeyCode == KeyCode::None || !Input::GetKeyDown(MUI_Input::backKeyCode)) return;
  if (handledBackFrame == Time::frameCount()) return;
  handledBackFrame = Time::frameCount();

  // Buttons at z 10000 or beyond are never chosen.
  float bestZ = 10000;
  GameObject* chosen = nullptr;
  for (MUI_backButton* b : All()) {
    GameObject* g = b->gameObject();
    if (!g->activeInHierarchy() || g->IsDestroying()) continue;
    float z = g->transform()->position().z;
    // The strict comparison lets the earlier created button win when two share the same z.
    if (z < bestZ) {
      bestZ = z;
      chosen = g;
    }
  }
  if (!chosen) return;
  if (soundNum >= 0) MUI_Sound::Play(soundNum);
  chosen->SendMessage("Click");
}

void MUI_backButton::Describe(TypeBuilder<MUI_backButton>& t) {
  t.Field("soundNum", &MUI_backButton::soundNum);
}
