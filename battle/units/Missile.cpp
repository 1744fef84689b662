/*
 * Carries a projectile from its launch to its burst. SetData aims it and starts the flight, Update
 * moves it and watches the distance to the target, and Bum spawns the effects and hands the blast
 * to the monster registry. Until SetData has run, Update does nothing.
 */
#include "battle/units/Missile.h"

#include <cmath>

#include "battle/enemies/MonsterScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void Missile::SetData(Vector3 p, MonsterScript* registry, float dmg) {
  Transform* t = transform();
  if (meat || fire) {
    // The object must already stand at its launch point, as the arc and the direction are both
    // measured from here.
    startPos = t->position();
    time = 0;
    float d = (p - startPos).magnitude();
    flyTime = d / speed;
    // The arc peaks at a sixth of the distance: a 60 m lob rises 10 m.
    height = d / 6;
  }
  damage = dmg;
  monsterScript = registry;
  target = p;
  dist = (p - t->position()).sqrMagnitude();
  t->LookAt(p);
  vspeed = t->forward() * speed;
  flying_ = true;
}

void Missile::Update() {
  if (!flying_ || dead) return;
  float dt = Time::deltaTime();
  Transform* t = transform();
  Vector3 p = t->position() + vspeed * dt;
  time += dt;
  // Half a sine wave replaces the straight height: zero at launch, full `height` at half of
  // `flyTime`, zero again at the end.
  if ((meat || fire) && flyTime > 0) p.y = startPos.y + height * std::sin(time * 3.14f / flyTime);
  t->SetPosition(p);
  // It bursts at the target, or on the first frame it has passed it.
  float d2 = (target - p).sqrMagnitude();
  // At speed 100 a frame of 0.03 s covers 3 units and can jump over the 1-unit circle; the growing
  // distance catches that case.
  if (d2 < 1 || d2 > dist) {
    Bum();
    return;
  }
  dist = d2;
}

void Missile::Bum() {
  Vector3 p = transform()->position();
  if (explPrefab) Instantiate(*explPrefab, p, Quaternion::identity());
  if (sfxPrefab && MUI_data::Get(1))
    if (GameObject* s = Instantiate(*sfxPrefab, p, Quaternion::identity())) Destroy(s, 4);
  if (MonsterScript* ms = monsterScript.Get()) {
    if (meat)
      ms->FeedMonster(p, damageRange, 5);
    else if (fire)
      ms->SetFireMonster(p, damageRange, damage);
    else
      ms->HitMonster(p, damageRange, Vector4(p.x, 0, p.z, damage));
  }
  // Stops Update while the hidden object waits 2 seconds for its removal.
  dead = true;
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(false);
  Destroy(gameObject(), 2);
}

void Missile::Describe(TypeBuilder<Missile>& t) {
  t.Field("speed", &Missile::speed)
      .Field("explPrefab", &Missile::explPrefab)
      .Field("sfxPrefab", &Missile::sfxPrefab)
      .Field("meat", &Missile::meat)
      .Field("fire", &Missile::fire)
      .Field("vspeed", &Missile::vspeed)
      .Field("target", &Missile::target)
      .Field("startPos", &Missile::startPos)
      .Field("dist", &Missile::dist)
      .Field("time", &Missile::time)
      .Field("flyTime", &Missile::flyTime)
      .Field("height", &Missile::height)
      .Field("damage", &Missile::damage)
      .Field("damageRange", &Missile::damageRange)
      .Field("dead", &Missile::dead);
}
