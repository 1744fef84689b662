/*
 * Polls the soldiers' positions against the box each frame and reports only those not inside in
 * the previous frame. A soldier who leaves and returns is reported again.
 */
#include "battle/units/Collectable.h"

#include <algorithm>

#include "battle/enemies/BattleMessages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"

using namespace engine;

void Collectable::Update() {
  BoxCollider* box = GetComponent<BoxCollider>();
  if (!box) return;
  Bounds b = box->bounds();
  std::vector<Ref<GameObject>> now;
  for (GameObject* s : GameObject::FindGameObjectsWithTag("soldier")) {
    // Only the soldier's position counts, so a collider that reaches into the box is not enough.
    if (!b.Contains(s->transform()->position())) continue;
    now.emplace_back(s);
    bool wasInside = std::any_of(inside_.begin(), inside_.end(),
                                 [s](const Ref<GameObject>& r) { return r.Get() == s; });
    if (!wasInside) BattleMessages::Send(s, BattleMessages::FoundCollectible, gameObject());
  }
  inside_ = std::move(now);
}

void Collectable::Describe(TypeBuilder<Collectable>& t) {
  t.Field("type", &Collectable::type).Field("amount", &Collectable::amount);
}
