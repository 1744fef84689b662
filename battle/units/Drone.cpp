/*
 * Steers a flying shooter with simple acceleration and drag inside the rectangle of the placement
 * spots. InitDrone must supply the height, bounds, home and timers; Start then waits a second
 * before it reads the upgrades and lets Update run. Each frame Update turns, closes in, shoots or
 * backs away depending on the distance to pTarget, or searches when there is none. One timer,
 * time, paces both shots and searches, while a separate coroutine swaps in nearer targets.
 */
#include "battle/units/Drone.h"

#include <algorithm>

#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Missile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "shell/campaign/UpgradeEffects.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int weaponSounds = 1;  // settings slot B1 / F1

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

// A target can be marked for destruction while its reference still resolves, so both cases count
// as no target.
GameObject* Live(const Ref<GameObject>& r) {
  GameObject* g = r.Get();
  return g && !g->IsDestroying() ? g : nullptr;
}
}  // namespace

void Drone::InitDrone(float h) {
  heigth = h;
  Transform* t = transform();
  Vector3 p = t->position();
  t->SetPosition(Vector3(p.x, h, p.z));
  // The drones keep over the placement spots; a narrow row of spots gets room to the sides.
  std::vector<GameObject*> spots = GameObject::FindGameObjectsWithTag("Spot");
  if (!spots.empty()) {
    // The bounds start from a real spot, so that the default vector does not stretch them to the
    // origin.
    min = max = spots[0]->transform()->position();
    for (GameObject* s : spots) {
      Vector3 q = s->transform()->position();
      min = Vector3(std::min(min.x, q.x), 0, std::min(min.z, q.z));
      max = Vector3(std::max(max.x, q.x), 0, std::max(max.z, q.z));
    }
  }
  min.y = max.y = 0;
  // If all spots lie at z = 2, for example, the bounds become -3 to 7.
  if (max.z - min.z < 10) {
    min.z -= 5;
    max.z += 5;
  }
  // The home below is offset in z by height: a drone at 5 sits on the centre, one at 6 is 7 units
  // farther along.
  center = (min + max) * 0.5f;
  center.y = 0;
  // Each height has its own home, the lowest in front, the highest behind.
  home = center + Vector3(0, 0, (h - 5) * 7);
  // Both ranges are squared because Update compares squared distances: 16 means 4 units, and the
  // default range of 8 gives 64.
  minRange = 16;
  maxRange = range * range;
  time = Time::time();
  rocketTime = Time::time() + rocketFirstAfter;
  // The height also picks the heading, so drones at 4, 5 and 6 are turned by 360, 450 and 540
  // degrees and drift in different directions.
  t->Rotate(Vector3(0, h * 90, 0));
  vDrift = t->forward() * 0.25f;
  t->SetPosition(Vector3(home.x, h, home.z));
}

void Drone::Start() { StartCoroutine(SetUp()); }

Task Drone::SetUp() {
  // The source's own volume is kept as the base, since Fire overwrites it with the scaled value at
  // each shot.
  if (AudioSource* a = GetComponent<AudioSource>()) myVolume = a->volume;
  co_await WaitForSeconds(1);
  if (GameObject* t = GameObject::Find("Team")) monsterScript = t->GetComponent<MonsterScript>();
  init = true;
  hasRocket = UpgradeEffects::DroneRockets();
  rocketDamage = static_cast<float>(UpgradeEffects::DroneRocketDamage());
  damage = static_cast<float>(UpgradeEffects::DroneGunDamage());
  // Retarget loops without end, so nothing placed after this line would run.
  co_await Retarget();
}

Task Drone::Retarget() {
  // While it fights one walker, a nearer one takes over.
  for (;;) {
    co_await WaitForSeconds(retargetEvery);
    MonsterScript* ms = monsterScript.Get();
    if (ms && Live(pTarget))
      if (GameObject* n = ms->GetNearestMonsterTower(transform()->position(), range)) pTarget = n;
  }
}

void Drone::FindTarget() {
  if (Time::time() < time) return;
  MonsterScript* ms = monsterScript.Get();
  if (!ms) return;
  GameObject* t = ms->GetZombieInRange(transform()->position(), range);
  // With nobody in reach of the guns, the search widens to three times the range, measured from
  // home rather than from the drone.
  if (!t) t = ms->GetNearestMonsterTower(home, 3 * range);
  pTarget = t;
  time = Time::time() + shootDelay;
}

void Drone::Fire() {
  GameObject* t = Live(pTarget);
  // Fire tests the timer but does not advance it; FindTarget, called right after it, passes the
  // same test and sets the next time.
  if (!t || Time::time() < time) return;
  if (AudioSource* a = GetComponent<AudioSource>(); a && MUI_data::Get(weaponSounds)) {
    a->volume = myVolume * MUI_data::GetFloat(weaponSounds);
    a->Play();
  }
  Vector3 me = transform()->position();
  BattleMessages::Send(t, BattleMessages::Hit, HitVector(me.x, 0, me.z, damage));
  if (firePrefab)
    for (const auto& b : barrel)
      if (GameObject* muzzle = b.Get())
        if (GameObject* fx = Instantiate(*firePrefab, muzzle->transform()->position(),
                                         muzzle->transform()->rotation()))
          fx->transform()->SetParent(transform(), true);
  // The search that follows in the same frame picks the next one.
  pTarget = nullptr;
}

void Drone::FireRocket() {
  GameObject* t = Live(pTarget);
  if (!hasRocket || !t || Time::time() < rocketTime || !rocketPrefab) return;
  // The rocket timer advances only when a rocket is really launched, so a ready rocket waits for a
  // target.
  rocketTime = Time::time() + rocketEvery;
  GameObject* first = barrel.empty() ? nullptr : barrel[0].Get();
  Transform* from = first ? first->transform() : transform();
  GameObject* r = Instantiate(*rocketPrefab, from->position(), from->rotation());
  if (Missile* m = r ? r->GetComponent<Missile>() : nullptr)
    m->SetData(t->transform()->position() + Vector3(0, 1, 0), monsterScript.Get(), rocketDamage);
}

void Drone::Accelerate(Vector3 direction, float dt) {
  // Height differences are dropped before normalizing, so the push has the same strength whatever
  // the height of the goal.
  vSpeed = vSpeed + Flat(direction).normalized() * speed * dt;
}

void Drone::Update() {
  if (!init) return;
  float dt = Time::deltaTime();
  Transform* tr = transform();
  if (GameObject* t = Live(pTarget)) {
    Vector3 v = Flat(t->transform()->position() - tr->position());
    // The dot product with the right vector is positive for a target on the right and zero for one
    // straight ahead, so it gives both direction and size of the turn, capped at maxTurn.
    tr->Rotate(Vector3(0, std::clamp(Vector3::Dot(v, tr->right()), -maxTurn, maxTurn), 0));
    float d2 = v.sqrMagnitude();
    if (d2 > maxRange) {
      Accelerate(v, dt);
    } else {
      // The rocket must go before the guns, because Fire clears pTarget and FireRocket would then
      // find nothing to aim at.
      FireRocket();
      Fire();
      FindTarget();
      if (d2 < minRange) Accelerate(v * -1.0f, dt);
    }
  } else {
    FindTarget();
    // The search may just have found a target, in which case the drone does not start for home.
    if (!Live(pTarget)) Accelerate(home - tr->position(), dt);
  }
  // The drag grows with speed and so limits it: with an acceleration of 10 the drone levels off
  // near 10 units per second.
  vSpeed = vSpeed - vSpeed * dt;
  // The drift is added outside vSpeed, so drag never wears it down and an idle drone keeps
  // gliding.
  Vector3 p = tr->position() + (vSpeed + vDrift) * dt;
  p.x = std::clamp(p.x, min.x, max.x);
  p.z = std::clamp(p.z, min.z, max.z);
  p.y = heigth;
  tr->SetPosition(p);
}

void Drone::Describe(TypeBuilder<Drone>& t) {
  t.Field("firePrefab", &Drone::firePrefab)
      .Field("rocketPrefab", &Drone::rocketPrefab)
      .Field("barrel", &Drone::barrel)
      .Field("range", &Drone::range)
      .Field("damage", &Drone::damage)
      .Field("rocketDamage", &Drone::rocketDamage)
      .Field("speed", &Drone::speed)
      .Field("shootDelay", &Drone::shootDelay)
      .Field("heigth", &Drone::heigth)
      .Message("InitDrone", &Drone::InitDrone);
}
