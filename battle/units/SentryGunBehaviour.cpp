// What a sentry gun does over time: turning its barrel to the aimed direction, looking
// for a target in front of it (or anywhere in reach for the tesla and the laser), its
// kind's shot, and the short pause after an empty search, in which the auto-aim picks
// the next direction.
#include "battle/units/SentryGun.h"

#include <algorithm>
#include <cmath>

#include "battle/control/TeamManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// A frame's turn is split into steps no longer than this, so a slow frame cannot swing
// the barrel past its aim.
constexpr float turnStep = 0.06f;
// Beyond this side component the barrel is still turning too far off to shoot.
constexpr float farOff = 0.3f;
}  // namespace

void SentryGun::Update() {
  // Without the battle controller's object the turret waits for it.
  if (!init) {
    if (GameObject* t = GameObject::Find("Team")) {
      team = t->GetComponent<TeamManager>();
      monsterScript = t->GetComponent<MonsterScript>();
      init = true;
    }
    return;
  }
  if (move && std::fabs(Turn(Time::deltaTime())) > farOff) return;
  if (busy) return;
  if (GameObject* target = FindTarget())
    StartCoroutine(Shot(target));
  else
    StartCoroutine(Pause());
}

float SentryGun::Turn(float dt) {
  GameObject* b = barrel.Get();
  if (!b) {
    move = false;
    return 0;
  }
  Transform* t = b->transform();
  int n = static_cast<int>(dt / turnStep + 1);
  float step = dt / static_cast<float>(n);
  float side = 0;
  for (int i = 0; i < n; ++i) {
    side = Vector3::Dot(t->right(), dir);
    if (Vector3::Dot(t->forward(), dir) < 0 || std::fabs(side) > 0.25f)
      t->Rotate(Vector3(0, side >= 0 ? step * rSpeed : -step * rSpeed, 0));
    else if (std::fabs(side) > 0.01f)
      t->Rotate(Vector3(0, step * side * 4 * rSpeed, 0));
    else
      move = false;
  }
  return side;
}

GameObject* SentryGun::FindTarget() const {
  MonsterScript* ms = monsterScript.Get();
  Gun* g = gun.Get();
  GameObject* b = barrel.Get();
  if (!ms || !g || !b) return nullptr;
  Vector3 from = b->transform()->position();
  if (tesla) return ms->GetMonsterTower(from, g->range);
  if (laser) return ms->GetNearestBoss(from, g->range);
  // Only the flame reaches enemies crawling on the ground.
  return ms->GetMonsterInFrontDist(from, b->transform()->forward(), g->range, flamethrower);
}

void SentryGun::ShootAt(GameObject* target) {
  MonsterScript* ms = monsterScript.Get();
  Gun* g = gun.Get();
  Transform* b = barrel ? barrel->transform() : nullptr;
  if (!ms || !g || !b) return;
  Vector3 me = transform()->position();
  Vector3 at = target->transform()->position();
  HitVector shot(me.x, 0, me.z, GetDamage());
  if (tesla) {
    ms->ElectroChain(b->position(), target, 4, g->missileFake.tmpl, GetDamage());
  } else if (laser) {
    b->LookAt(at + Vector3(0, 1.8f, 0));
    BattleMessages::Send(target, BattleMessages::Hit, shot);
  } else if (freezer) {
    int seconds = GetFreezeTime();  // also settles the freeze radius on first use
    if (freezeRange == 0)
      BattleMessages::Send(target, BattleMessages::HitFreeze, static_cast<float>(seconds));
    else
      ms->FreezeMonster(at, static_cast<float>(freezeRange), static_cast<float>(seconds));
  } else if (flamethrower) {
    ms->SetFireMonsterInFrontDist(b->position(), b->forward(), g->range, GetDamage());
  } else if (piercing) {
    ms->HitMonsterInFrontDist(b->position(), b->forward(), g->range, GetDamage());
  } else {
    BattleMessages::Send(target, BattleMessages::Hit, shot);
  }
}

Task SentryGun::Shot(Ref<GameObject> target) {
  GameObject* t = target.Get();
  Gun* g = gun.Get();
  if (!t || t->IsDestroying() || !g) co_return;
  busy = true;
  ShootAt(t);
  if (Gun* again = gun.Get()) again->StartCoroutine(again->Shoot());
  co_await WaitForSeconds(g->delay);
  busy = false;
}

Task SentryGun::Pause() {
  Gun* g = gun.Get();
  if (autoAim && g)
    if (MonsterScript* ms = monsterScript.Get())
      if (GameObject* b = barrel.Get())
        if (GameObject* next = ms->GetMonsterSentryGun(b->transform()->position(), g->range)) {
          // The next frame searches along the new direction.
          SetTarget(next->transform()->position());
          co_return;
        }
  busy = true;
  co_await WaitForSeconds(g ? std::min(g->delay, 0.5f) : 0.5f);
  busy = false;
}
