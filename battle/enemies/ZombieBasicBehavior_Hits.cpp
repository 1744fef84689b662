// How a walker takes hits, acid, freezing, fire and meat, and how it dies.
#include <cmath>

#include "battle/control/TeamManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/EnemyCommon.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "battle/enemies/zombieSFX.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;
using EnemyCommon::PlaceCopy;

// Scales the weight first and looks at its sign last. The scaling factors are positive, so a
// negative weight keeps its meaning: -30 on a crawler becomes -10 and then costs 10 hit points. A
// frozen crawler takes the tripled weight undivided, 90 from 30.
void ZombieBasicBehavior::Hit(HitVector h) {
  if (immune || HP <= 0) return;
  float w = h.w;
  if (zombieState == Eating || frozen) w *= 3;
  const Vector3 pos = transform()->position();
  const bool crawling = static_cast<int>(moveType) == Crawl;
  if (police) {
    // The riot shield: a hit from ahead does nothing.
    Vector3 d = HitSource(h) - pos;
    // At zero distance there is no direction to test; the zero vector gives a dot product of 0 and
    // the hit lands. The limit of 0.3 shields about 72 degrees to either side of straight ahead.
    float len = d.magnitude();
    Vector3 u = len < 0.00001f ? Vector3::zero() : d / len;
    if (Vector3::Dot(u, transform()->forward()) > 0.3f) return;
    PlaceCopy(blood, pos);
  } else if (crawling) {
    PlaceCopy(blood, pos - Vector3(0, 1, 0));
    if (!frozen) w /= 3;
  } else {
    PlaceCopy(blood, pos);
  }

  bool paysTwice = false;
  // A negative weight marks a special hit: a boss loses five times its size, so -20 costs 100,
  // while others lose the plain size and pay a second bounty if it kills them.
  if (w < 0) {
    if (boss) {
      w = 5 * std::fabs(w);
    } else {
      w = std::fabs(w);
      paysTwice = true;
    }
  }
  // The cast drops the fraction, so 10 hit points less 9.5 leaves 0 and kills.
  HP = static_cast<int>(static_cast<float>(HP) - w);
  UpdateInfo();
  // Senders put the height at 0: turning only the heading keeps the walker upright.
  if (!crawling && !boss && !police) EnemyCommon::FaceHeading(gameObject(), HitSource(h));

  if (HP <= 0) {
    // This is the extra payment; Die makes the regular one under the same givecash flag.
    if (paysTwice && givecash && team) team->AddCashZombie();
    Die(false);
    return;
  }
  if (zombieState != Crawl && !boss && !frozen && !police) {
    // Flinch: the target is dropped and picked again at the next tick.
    pTarget = nullptr;
    targetPos = Vector3(0, 1, 0);
    SlowToShamble();
    if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
    zombieState = Random::Range(0, 2) == 0 ? Hit1 : Hit2;
    stateChangerCD = 1;
  }
}

// GetUp comes first, so Hit judges the walker by the state and movement type it leaves behind.
void ZombieBasicBehavior::GetUpHit(HitVector h) {
  GetUp();
  Hit(h);
}

void ZombieBasicBehavior::HitByBulldozer(HitVector h) {
  // Cleared before Hit, because a killing blow pays the bounty inside that call. It is cleared
  // even when the hit does not kill.
  givecash = false;
  Hit(h);
}

// Acid takes a share of maxHP and ignores shield, crawling and freezing. With 120 an ordinary
// walker loses 12, and a boss drops from 120 to 118 after truncation.
void ZombieBasicBehavior::HitAcid() {
  if (immune || HP <= 0) return;
  HP = static_cast<int>(static_cast<float>(HP) - (boss ? 0.01f : 0.1f) * static_cast<float>(maxHP));
  UpdateInfo();
  if (HP <= 0) Die(false);
}

void ZombieBasicBehavior::Feed(float time) {
  if (boss || HP <= 0 || zombieState == Eating || police) return;
  // Hit triples damage for Eating, not for Eat1 or Eat2, so the bonus does not apply yet.
  zombieState = Random::Range(0, 2) == 0 ? Eat1 : Eat2;
  transform()->Rotate(Vector3(0, static_cast<float>(Random::Range(-140, 140)), 0));
  stateChangerCD = Random::Range(time, 2 * time);
  if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
}

Task ZombieBasicBehavior::HitFreeze(float fTime) {
  if (HP <= 0 || police) co_return;
  if (boss) fTime = 0.5f;
  // A later freeze replaces the end time, shorter or longer.
  freezeTime = Time::time() + fTime;
  // A walker already frozen gets just the new end time. Going on would save iceBlood as realBlood,
  // and thawing could no longer restore the normal effect.
  if (frozen) co_return;
  if (!boss) gameObject()->name = "f";
  frozen = true;
  realBlood = blood;
  blood = iceBlood;
  if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
  co_await WaitForSeconds(0.3f);
  // A freeze shorter than the wait has already thawed: the look must not stay on.
  if (!frozen) co_return;
  if (Animation* a = zAnim.Get()) a->Stop();
  BattleMessages::SendDown(gameObject(), BattleMessages::Freeze);
}

void ZombieBasicBehavior::ThawCheck() {
  if (Time::time() < freezeTime) return;
  if (!boss) gameObject()->name = "z";
  frozen = false;
  zombieState = Idle;
  blood = realBlood;
  BattleMessages::SendDown(gameObject(), BattleMessages::UnFreeze);
}

Task ZombieBasicBehavior::SetFire(float dam) {
  // The fire reference doubles as the burning mark, so a second message cannot start another
  // damage loop.
  if (frozen || fire || boss || HP <= 0 || police) co_return;
  Vector3 pos = transform()->position();
  fire = PlaceCopy(firePrefab, pos + Vector3(0, 1, 0), Quaternion::Euler(-90, 0, 0));
  if (GameObject* f = fire.Get()) f->transform()->SetParent(transform());
  GetUp();
  fireDamage = static_cast<int>(dam);
  // Burning lasts until death.
  for (;;) {
    // A hit or acid may have killed the walker during the wait; without this check Die would run
    // again. The first damage falls at once, so 120 hit points at 10 a tick last 11 seconds.
    if (HP <= 0) co_return;
    HP -= fireDamage;
    UpdateInfo();
    if (HP <= 0) {
      Die(true);
      co_return;
    }
    co_await WaitForSeconds(1);
  }
}

// Must run once per walker, since each call can pay a bounty. Hit, HitAcid and SetFire keep to
// this by ignoring a walker whose HP is already 0 or less.
void ZombieBasicBehavior::Die(bool fromFire) {
  const Vector3 pos = transform()->position();
  zombieSFX::Request(pos, boss);
  // Freezing disarms the explosion. Otherwise a damage of 10 reaches the team call as -40.
  if (kamikaze && !frozen) {
    if (team) team->Hit(pos, 4, static_cast<int>(-4 * damage));
    PlaceCopy(explPrefab, pos + Vector3(0, 1, 0));
  }
  if (team && givecash) {
    if (boss)
      team->AddCashZombieBoss();
    else
      team->AddCashZombie();
  }
  NavMeshAgent* a = agent.Get();
  if (a) a->SetIsStopped(true);
  zombieState = fromFire ? DeadFromFire : DeadFallBack;
  stateChangerCD = 10;
  if (monsterScript) monsterScript->Remove(gameObject());
  if (a) a->SetEnabled(false);
  if (GameObject* s = pShadow.Get()) s->SetActive(false);
  // A frozen walker shatters at once instead of staying as a corpse, so this comes last, after
  // bounty and registry are settled.
  if (frozen) {
    PlaceCopy(ice_expl, pos + Vector3(0, 1, 0));
    Destroy(gameObject());
  }
}
