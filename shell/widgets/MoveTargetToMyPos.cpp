/*
 * Copies its own position to the target on each Down message; without a target the press does
 * nothing.
 */
#include "shell/widgets/MoveTargetToMyPos.h"

#include "engine/core/Reflection.h"

void MoveTargetToMyPos::Down() {
  if (engine::GameObject* t = target.Get()) t->transform()->SetPosition(transform()->position());
}

void MoveTargetToMyPos::Describe(engine::TypeBuilder<MoveTargetToMyPos>& t) {
  t.Field("target", &MoveTargetToMyPos::target).Message("Down", &MoveTargetToMyPos::Down);
}
