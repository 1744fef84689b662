/*
 * Shows or hides a recruit button at the moment it is enabled, by asking the team whether it has a
 * soldier of the button's type.
 */
#include "battle/units/HeroButton.h"

#include "battle/control/TeamManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

using namespace engine;

void HeroButton::Awake() {
  if (Transform* t = transform()->Find("Text"))
    textRenderer = t->gameObject()->GetComponent<Renderer>();
}

void HeroButton::OnEnable() {
  TeamManager* tm = team.Get();
  if (!tm) return;
  // Asked only here, so a change while the button stays enabled shows at the next enable.
  bool offered = !tm->HasSoldierOfType(type);
  if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(offered);
  if (BoxCollider* c = GetComponent<BoxCollider>()) c->SetEnabled(offered);
  if (Renderer* r = textRenderer.Get()) r->SetEnabled(offered);
}

void HeroButton::Describe(TypeBuilder<HeroButton>& t) {
  t.Field("type", &HeroButton::type).Field("team", &HeroButton::team);
}
