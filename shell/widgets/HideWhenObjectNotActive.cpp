/*
 * Polls the target's active state at a fixed interval and copies it to this object's own renderer
 * and box collider.
 */
#include "shell/widgets/HideWhenObjectNotActive.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

using namespace engine;

void HideWhenObjectNotActive::Update() {
  if (Time::time() < nextCheck) return;
  nextCheck = Time::time() + refreshEvery;
  GameObject* t = target.Get();
  // An inactive ancestor of the target also counts as inactive, and so does a missing target.
  bool on = t && t->activeInHierarchy();
  if (auto* r = GetComponent<Renderer>()) r->SetEnabled(on);
  if (BoxCollider* b = box.Get()) b->SetEnabled(on);
}

void HideWhenObjectNotActive::Describe(TypeBuilder<HideWhenObjectNotActive>& t) {
  t.Field("target", &HideWhenObjectNotActive::target);
}
