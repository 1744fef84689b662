/*
 * Answers a collision by leaving an effect at its own position and rotation, then retiring its
 * object in two steps.
 */
#include "battle/effects/MGE_rocketExplosionOnContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"

using namespace engine;

void MGE_rocketExplosionOnContact::OnCollisionEnter() {
  if (createThis) Instantiate(*createThis, transform()->position(), transform()->rotation());
  // The body goes at once, so physics stops driving the object during the second it still exists.
  if (Component* body = gameObject()->GetComponent("Rigidbody")) Destroy(body);
  Destroy(gameObject(), 1);
}

void MGE_rocketExplosionOnContact::Describe(TypeBuilder<MGE_rocketExplosionOnContact>& t) {
  t.Field("createThis", &MGE_rocketExplosionOnContact::createThis)
      .MessageFn("OnCollisionEnter",
                 [](MGE_rocketExplosionOnContact& c, const Value&) { c.OnCollisionEnter(); });
}
