/*
 * Points its transform at the target's current position every frame; without a target the rotation
 * stays as it is.
 */
#include "shell/widgets/LookAtObject.h"

#include "engine/core/Reflection.h"

void LookAtObject::Update() {
  if (engine::GameObject* o = obj.Get()) transform()->LookAt(o->transform()->position());
}

void LookAtObject::Describe(engine::TypeBuilder<LookAtObject>& t) {
  t.Field("obj", &LookAtObject::obj);
}
