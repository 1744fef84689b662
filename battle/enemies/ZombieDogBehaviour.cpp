/*
 * Runs a fast chasing enemy on top of the shared ChasingEnemy code. Start launches a coroutine
 * that sets hit points, size and speed, then lifts the immunity after 1.5 seconds. Update counts
 * down the timers, calls Chase every half second and lets ChangeState act when the state's time is
 * up; while frozen it just checks for thawing, and once dead it just sinks. Damage arrives through
 * the messages bound in Describe and ends in Die. State changes go through SetState, which keeps
 * the clip in step with the state.
 */
#include "battle/enemies/ZombieDogBehaviour.h"

#include <cmath>

#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/EnemyCommon.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"

using namespace engine;
using EnemyCommon::PlaceCopy;

void ZombieDogBehaviour::Start() { StartCoroutine(StartUp()); }

Task ZombieDogBehaviour::StartUp() {
  Join();
  HP = MissionManager::GetZombieHP() / 2;
  agent = GetComponent<NavMeshAgent>();
  if (agent) agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  attackTime = Time::time() + 2;
  // Most dogs are small; a few grow up to twice the size, with four times the hit points.
  float u = Random::value();
  // The fourth power keeps most values near 1: u = 0.5 gives 1.0625, u = 0.9 about 1.66.
  float s = u * u * u * u + 1;
  Grow(s, HP);
  Vector3 e = transform()->localEulerAngles();
  e.x = 0;
  transform()->SetLocalEulerAngles(e);
  if (Animation* a = bAnim.Get()) {
    if (auto* d = (*a)[animDeath]) d->speed = 1;
    // Clip and agent both slow down with size, so their ratio stays fixed at 1.5. At size 1 the
    // factors are 1.28 and 1.92, at size 2 they are 0.64 and 0.96.
    if (auto* r = (*a)[animRun]) r->speed = 1.6f / s * 0.8f;
  }
  if (agent) agent->speed *= 1.6f / s * 1.2f;
  stateChangerCD = 1;
  // Forced, so that the idle clip starts even if the state is Idle already.
  SetState(Idle, true);

  co_await WaitForSeconds(1.5f);
  immune = false;
}

void ZombieDogBehaviour::SetState(int s, bool force) {
  if (s == state && !force) return;
  // Stored before the animation is looked up, so a dog without one still changes state.
  state = s;
  Animation* a = bAnim.Get();
  if (!a) return;
  switch (s) {
    case Idle:
      a->CrossFade(animIdle, 0.3f);
      break;
    case Running:
      a->CrossFade(animRun, 0.3f);
      break;
    case Attacking:
      a->CrossFade(animAttack, 0.3f);
      break;
    case Dead:
      a->CrossFade(animDeath, 0.1f);
      break;
    case Eating:
      a->CrossFade(animEat, 0.3f);
      break;
    default:
      break;
  }
}

void ZombieDogBehaviour::Update() {
  // Returning here also holds the timers still: after thawing, the state countdown goes on from
  // where it stopped.
  if (frozen) {
    ThawCheck();
    return;
  }
  stateChangerCD -= Time::deltaTime();
  if (state == Dead) {
    Sink(animDeath.c_str(), -3);
    return;
  }
  delay -= Time::deltaTime();
  if (delay <= 0) {
    delay = 0.5f;
    // An eating dog does not chase, but its state countdown below still runs and can end the meal.
    if (state != Eating) Chase(6.25f, true);
  }
  if (stateChangerCD < 0) ChangeState();
}

// The two bonuses multiply: a weight of -20 costs 60, and 180 if the dog is frozen or eating.
void ZombieDogBehaviour::Hit(HitVector h) {
  if (immune || HP <= 0) return;
  float w = h.w;
  if (state == Eating || frozen) w *= 3;
  PlaceCopy(blood, transform()->position() - Vector3(0, 1, 0));
  HP = static_cast<int>(static_cast<float>(HP) - (w < 0 ? 3 * std::fabs(w) : w));
  if (HP <= 0) Die();
}

void ZombieDogBehaviour::HitAcid() {
  if (immune || HP <= 0) return;
  // A fifth of maxHP, whatever is left: with a maxHP of 200 each dose costs 40.
  HP = static_cast<int>(static_cast<float>(HP) - 0.2f * static_cast<float>(maxHP));
  if (HP <= 0) Die();
}

Task ZombieDogBehaviour::HitFreeze(float fTime) {
  if (HP <= 0) co_return;
  freezeTime = Time::time() + fTime;
  // Stops a repeated freeze from saving iceBlood as the normal effect; the new end time is already
  // set.
  if (frozen) co_return;
  gameObject()->name = "f";
  frozen = true;
  realBlood = blood;
  blood = iceBlood;
  if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
  co_await WaitForSeconds(0.3f);
  // A freeze shorter than the wait has already thawed: the look must not stay on.
  if (!frozen) co_return;
  if (Animation* a = bAnim.Get()) a->Stop();
  BattleMessages::SendDown(gameObject(), BattleMessages::Freeze);
}

void ZombieDogBehaviour::ThawCheck() {
  // Reads freezeTime afresh each frame, so a later freeze message moves the thaw without any timer
  // to cancel.
  if (Time::time() < freezeTime) return;
  gameObject()->name = "aaa";
  frozen = false;
  blood = realBlood;
  SetState(Idle, true);  // the freeze stopped every clip
  BattleMessages::SendDown(gameObject(), BattleMessages::UnFreeze);
}

Task ZombieDogBehaviour::SetFire(float dam) {
  if (fire || frozen || HP <= 0) co_return;
  // Dogs burn at three times the given damage, so 10 becomes 30. It is stored before Burn starts,
  // as the await returns only when Burn is done.
  fireDamage = static_cast<int>(3 * dam);
  co_await Burn(0.1f);
}

// Also serves GiveUp, so a dog that gives up falls just like a killed one. The dog leaves the
// registry before a frozen body is destroyed.
void ZombieDogBehaviour::Die() {
  NavMeshAgent* a = agent.Get();
  if (a) a->SetIsStopped(true);
  SetState(Dead);
  stateChangerCD = 10;
  if (monsterScript) monsterScript->RemoveDog(gameObject());
  if (a) a->SetEnabled(false);
  if (frozen) {
    PlaceCopy(ice_expl, transform()->position() + Vector3(0, 1, 0));
    Destroy(gameObject());
  }
}

// GetUpHit and HitByBulldozer lead to the plain Hit, since a dog has no bounty to withhold and no
// standing-up step.
void ZombieDogBehaviour::Describe(TypeBuilder<ZombieDogBehaviour>& t) {
  t.Field("animIdle", &ZombieDogBehaviour::animIdle)
      .Field("animRun", &ZombieDogBehaviour::animRun)
      .Field("animAttack", &ZombieDogBehaviour::animAttack)
      .Field("animDeath", &ZombieDogBehaviour::animDeath)
      .Field("animEat", &ZombieDogBehaviour::animEat)
      .Field("animHit", &ZombieDogBehaviour::animHit)
      .Field("iceBlood", &ZombieDogBehaviour::iceBlood)
      .Field("ice_expl", &ZombieDogBehaviour::ice_expl)
      .Field("frozen", &ZombieDogBehaviour::frozen)
      .Message("Hit", &ZombieDogBehaviour::Hit)
      .Message("GetUpHit", &ZombieDogBehaviour::Hit)
      .Message("HitByBulldozer", &ZombieDogBehaviour::Hit)
      .Message("HitAcid", &ZombieDogBehaviour::HitAcid)
      .Message("HitFreeze", &ZombieDogBehaviour::HitFreeze)
      .Message("SetFire", &ZombieDogBehaviour::SetFire);
}
