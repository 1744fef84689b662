/*
 * Carries a projectile from its current position to a fixed point in a time derived from the
 * distance, then applies its effect and removes itself. SetTarget starts the flight and Update
 * computes each position from the start point and the elapsed time rather than step by step. Bum
 * needs the registry from SetMonsterScript for its area effects; without it, only the visual
 * effects and a direct target remain. Damage comes from the kind, the level and the living
 * commanders.
 */
#include "battle/units/Grenade.h"

#include <cmath>

#include "battle/enemies/MonsterScript.h"
#include "battle/units/Commander.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "shell/campaign/UpgradeEffects.h"
#include "toolkit/MUI_data.h"

using namespace engine;

int Grenade::GetDamage(int kind) {
  switch (kind) {
    case kindHandGrenade:
      return UpgradeEffects::HandGrenadeDamage();
    case kindDynamite:
      return UpgradeEffects::DynamiteDamage();
    case kindMolotov:
      return 30;  // per second of burning
    case kindAirstrike:
      return UpgradeEffects::AirstrikeBombDamage();
    default:
      return 10;
  }
}

int Grenade::GetDamage(int kind, int lvl) {
  // Each level adds a quarter of the base: a molotov at level 2 gives 30 * 1.5 = 45, or 90 while
  // an explosives commander lives.
  return static_cast<int>(Commander::ExplMul() * (1 + 0.25f * static_cast<float>(lvl)) *
                          static_cast<float>(GetDamage(kind)));
}

// This overwrites damage with the base value of the kind, so SetLevel and SetDamage take effect
// only when called after waking.
void Grenade::Awake() { damage = static_cast<float>(GetDamage(upgradeable)); }

void Grenade::SetLevel(int n) {
  level = n;
  // The commander bonus is fixed at this moment; a commander who dies during the flight does not
  // lower it.
  damage = static_cast<float>(GetDamage(upgradeable, n));
}

void Grenade::SetMonsterScript(GameObject* registry) {
  monsterScript = registry ? registry->GetComponent<MonsterScript>() : nullptr;
}

void Grenade::SetTarget(Vector3 p) {
  endPos = p;
  startPos = transform()->position();
  fly = true;
  time = 0;
  Vector3 d = p - startPos;
  float dist = d.magnitude();
  // Flight time and arc height both follow the distance: 42 units at speed 7 take 6 seconds and
  // rise 7 units.
  flyTime = dist / speed;
  height = dist / 6;
  // A target at the start point would divide by zero, so it gets no velocity.
  velocity = (dist < 0.00001f ? Vector3() : d / dist) * speed;
  // The vertical part is dropped because Update sets the height from a sine curve.
  velocity.y = 0;
}

void Grenade::SetTargetGO(GameObject* o) {
  targetGO = o;
  // The position is taken once, so the projectile does not follow a moving target. Null clears the
  // target without starting a flight.
  if (o) SetTarget(o->transform()->position());
}

void Grenade::Update() {
  if (!fly) return;
  time += Time::deltaTime();
  if (time > flyTime) {
    fly = false;
    Bum();
    return;
  }
  Vector3 p = startPos + velocity * time;
  // The sine runs through half a wave: zero at the throw, the full height at half time and about
  // zero again at the end.
  p.y = startPos.y + std::sin(time * 3.14f / flyTime) * height;
  Transform* t = transform();
  t->SetPosition(p);
  if (rotate > 0)
    t->Rotate(Vector3(-static_cast<float>(rotate) * Time::deltaTime(), 0, 0));
  else
    t->LookAt(endPos);
}

void Grenade::Bum() {
  // The effect appears at the exact target point, while the damage below is centred on the last
  // position reached in flight, projected to the ground.
  Vector3 at(endPos.x, explOffset + 0.2f, endPos.z);
  if (explPrefab) Instantiate(*explPrefab, at, Quaternion::identity());
  if (sfxPrefab && MUI_data::Get(1))
    if (GameObject* s = Instantiate(*sfxPrefab, at, Quaternion::identity())) Destroy(s, 4);
  Vector3 p = transform()->position();
  Vector3 ground(p.x, 0, p.z);
  if (MonsterScript* ms = monsterScript.Get()) {
    // Freezing replaces the blast, so damage must be given in seconds here and setFire is not
    // consulted.
    if (setFreeze) {
      ms->FreezeMonster(ground, damageRange, damage);  // the damage is the freeze time
    } else {
      if (setFire) ms->SetFireMonster(ground, damageRange, damage);
      ms->HitMonster(ground, damageRange, Vector4(p.x, 0, p.z, -damage));
    }
  }
  // A direct target is told of the hit separately, whether or not there is a registry.
  if (GameObject* o = targetGO.Get()) o->SendMessage("Hit", Vector4(0, 0, 0, damage));
  Destroy(gameObject());
}

void Grenade::Describe(TypeBuilder<Grenade>& t) {
  t.Field("damage", &Grenade::damage)
      .Field("damageRange", &Grenade::damageRange)
      .Field("speed", &Grenade::speed)
      .Field("explPrefab", &Grenade::explPrefab)
      .Field("sfxPrefab", &Grenade::sfxPrefab)
      .Field("upgradeable", &Grenade::upgradeable)
      .Field("explOffset", &Grenade::explOffset)
      .Field("setFire", &Grenade::setFire)
      .Field("setFreeze", &Grenade::setFreeze)
      .Field("rotate", &Grenade::rotate)
      .Field("fly", &Grenade::fly)
      .Field("endPos", &Grenade::endPos)
      .Field("startPos", &Grenade::startPos)
      .Field("velocity", &Grenade::velocity)
      .Field("time", &Grenade::time)
      .Field("flyTime", &Grenade::flyTime)
      .Field("height", &Grenade::height)
      .Field("level", &Grenade::level)
      .Field("targetGO", &Grenade::targetGO)
      .Message("SetTarget", &Grenade::SetTarget)
      .Message("SetTargetGO", &Grenade::SetTargetGO)
      .Message("SetLevel", &Grenade::SetLevel)
      .Message("SetDamage", &Grenade::SetDamage)
      .Message("SetMonsterScript", &Grenade::SetMonsterScript);
}
