/*
 * Hands this object's position to another object from a coroutine, then destroys its own object.
 */
#include "shell/widgets/ChangeParentPosition.h"

#include "engine/core/Reflection.h"

using namespace engine;

Task ChangeParentPosition::Move() {
  if (delay > 0) co_await WaitForSeconds(delay);
  // Looked up after the wait, so a target that went away meanwhile falls back to the parent.
  GameObject* target = parentObject.Get();
  if (!target && transform()->parent()) target = transform()->parent()->gameObject();
  if (target) target->transform()->SetPosition(transform()->position());
  Destroy(gameObject());
}

void ChangeParentPosition::Describe(TypeBuilder<ChangeParentPosition>& t) {
  t.Field("parentObject", &ChangeParentPosition::parentObject)
      .Field("delay", &ChangeParentPosition::delay);
}
