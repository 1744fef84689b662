/*
 * Runs an aim, fire and select cycle each frame. A ray through the pointer places the marker
 * first, so an impact effect fired in the same frame appears at the new spot. Firing makes copies
 * of the templates picked by three indexes, one for each list, and the keys change those indexes
 * afterwards. The text displays are then refreshed from the same lists.
 */
#include "battle/effects/MGE_effectCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {
// Gives null for an index outside the list, which also covers an empty list; Show and Place both
// accept that null.
const Template* Selected(const std::vector<std::shared_ptr<Template>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)].get();
}

void Show(const Ref<GameObject>& text, const std::vector<std::shared_ptr<Template>>& list, int i) {
  GameObject* g = text.Get();
  auto* mesh = g ? g->GetComponent<TextMesh>() : nullptr;
  const Template* t = Selected(list, i);
  // With no valid selection the display is emptied, so no old name stays on it.
  if (mesh) mesh->text = t ? t->name : "";
}

// Steps a selection forward or back, wrapping at both ends.
void Step(int& selected, int count, int by) {
  // An empty list has nothing to step through, and the remainder below would divide by zero.
  if (count <= 0) return;
  // Adding `count` before the second remainder handles stepping back past the start: with 3
  // entries, 0 and -1 give (-1 + 3) % 3 = 2.
  selected = ((selected + by) % count + count) % count;
}

// A parented copy moves along with its place; the others stay where they were made.
void Place(const Template* t, GameObject* at, bool parented) {
  if (!t || !at) return;
  Transform* p = at->transform();
  Instantiate(*t, p->position(), p->rotation(), parented ? p : nullptr);
}
}  // namespace

void MGE_effectCaster::ShowNames() {
  Show(guiMuzzleFireText, muzzleEffect, muzzleEffectSelected);
  Show(guiImpactEffectText, impactEffect, impactEffectSelected);
  Show(guiCartridgeEffectText, cartridgeEffect, cartridgeEffectSelected);
}

void MGE_effectCaster::Start() { ShowNames(); }

void MGE_effectCaster::Update() {
  float dt = Time::deltaTime();
  cooldown -= dt;
  changeCooldown -= dt;
  if (Camera* cam = Camera::main()) {
    RaycastHit h;
    // When the ray meets nothing, the marker, the caster's direction and `hit` keep their last
    // values.
    if (Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), h)) {
      hit = h;
      if (GameObject* marker = moveThis.Get()) {
        marker->transform()->SetPosition(h.point);
        marker->transform()->SetRotation(h.transform()->rotation());
      }
      // Turns the caster itself as well, so places attached below it swing towards the target.
      transform()->LookAt(h.point);
    }
  }
  if (Input::GetMouseButton(0) && cooldown <= 0) {
    // Only the muzzle effect is parented, so it follows its place while it plays.
    Place(Selected(muzzleEffect, muzzleEffectSelected), muzzleEffectPlace.Get(), true);
    Place(Selected(impactEffect, impactEffectSelected), moveThis.Get(), false);
    Place(Selected(cartridgeEffect, cartridgeEffectSelected), cartridgeEffectPlace.Get(), false);
    cooldown += 0.3f;
  }
  // While this is above zero, neither the keys nor the names are handled.
  if (changeCooldown > 0) return;
  struct Keys {
    KeyCode next, back;
    // Points at the member index, so that Step changes the component and not a copy.
    int* selected;
    const std::vector<std::shared_ptr<Template>>* list;
  };
  for (const Keys& k : {Keys{KeyCode::W, KeyCode::S, &muzzleEffectSelected, &muzzleEffect},
                        Keys{KeyCode::E, KeyCode::D, &impactEffectSelected, &impactEffect},
                        Keys{KeyCode::R, KeyCode::F, &cartridgeEffectSelected, &cartridgeEffect}}) {
    int count = static_cast<int>(k.list->size());
    if (Input::GetKeyDown(k.next)) Step(*k.selected, count, 1);
    if (Input::GetKeyDown(k.back)) Step(*k.selected, count, -1);
  }
  // Runs after the keys, so the names show this frame's choice.
  ShowNames();
}

void MGE_effectCaster::Describe(TypeBuilder<MGE_effectCaster>& t) {
  t.Field("moveThis", &MGE_effectCaster::moveThis)
      .Field("muzzleEffectPlace", &MGE_effectCaster::muzzleEffectPlace)
      .Field("cartridgeEffectPlace", &MGE_effectCaster::cartridgeEffectPlace)
      .Field("muzzleEffect", &MGE_effectCaster::muzzleEffect)
      .Field("impactEffect", &MGE_effectCaster::impactEffect)
      .Field("cartridgeEffect", &MGE_effectCaster::cartridgeEffect)
      .Field("muzzleEffectSelected", &MGE_effectCaster::muzzleEffectSelected)
      .Field("impactEffectSelected", &MGE_effectCaster::impactEffectSelected)
      .Field("cartridgeEffectSelected", &MGE_effectCaster::cartridgeEffectSelected)
      .Field("guiMuzzleFireText", &MGE_effectCaster::guiMuzzleFireText)
      .Field("guiImpactEffectText", &MGE_effectCaster::guiImpactEffectText)
      .Field("guiCartridgeEffectText", &MGE_effectCaster::guiCartridgeEffectText)
      .Field("cooldown", &MGE_effectCaster::cooldown)
      .Field("changeCooldown", &MGE_effectCaster::changeCooldown)
      .Field("rndNr", &MGE_effectCaster::rndNr);
}
