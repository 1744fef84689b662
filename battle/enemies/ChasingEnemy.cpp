/*
 * Drives an enemy whose states and endings a derived class supplies. Awake finds the animation
 * player, Join registers the enemy and picks a first target, and each Chase tick moves it between
 * idle, running and attacking through SetState, stopping or releasing the navigation agent to
 * match. Strikes and burning run as coroutines beside the ticks, and HP is what ties them
 * together: at zero or less a pending strike is dropped and the fire stops.
 */
#include "battle/enemies/ChasingEnemy.h"

#include "battle/control/TeamManager.h"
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

void ChasingEnemy::Awake() {
  if (GameObject* b = bones.Get()) bAnim = b->GetComponentInChildren<Animation>(true);
  // Without a model, or with one that has no player, the first player found below this object
  // serves.
  if (!bAnim) bAnim = gameObject()->GetComponentInChildren<Animation>(true);
}

void ChasingEnemy::Join() {
  GameObject* t = GameObject::Find("Team");
  if (!t) return;
  team = t->GetComponent<TeamManager>();
  monsterScript = t->GetComponent<MonsterScript>();
  if (monsterScript) monsterScript->AddDog(gameObject());
  if (team) pTarget = team->GetNearestMemeber(transform()->position());
}

void ChasingEnemy::Grow(float s, int hp) {
  transform()->localScale = Vector3(s, s, s);
  // Scale 1.5 with hp 100 gives 225 hit points. Both values are overwritten, so damage taken
  // earlier would be forgotten.
  HP = maxHP = static_cast<int>(s * s * static_cast<float>(hp));
  damage = s * MissionManager::GetZombieDamage();
}

void ChasingEnemy::Chase(float reachSqr, bool turn) {
  NavMeshAgent* a = agent.Get();
  // A soldier that has merely moved counts as lost too: the enemy goes idle here, and the branch
  // below sends it off again with a fresh destination. That is how the route follows a walking
  // target.
  if (EnemyCommon::TargetLost(pTarget, targetPos)) {
    pTarget = nullptr;
    SetState(Idle);
    if (a) a->SetIsStopped(true);
    if (team) pTarget = team->GetNearestMemeber(transform()->position());
    if (GameObject* t = pTarget.Get()) targetPos = t->transform()->position();
  }
  GameObject* target = pTarget.Get();
  const Vector3 pos = transform()->position();
  if (target && state == Idle) {
    if (a) {
      a->SetDestination(target->transform()->position());
      a->SetIsStopped(false);
    }
    SetState(Running);
    delay = 1;
    // Zero stands for "no position yet", so the next tick just records where the enemy is and
    // clears the count.
    lastPos = Vector3::zero();
  } else if (a && !a->isStopped()) {
    if (lastPos == Vector3::zero() || (pos - lastPos).magnitude() >= 1) {
      lastPos = pos;
      // Headway means at least 1 unit from lastPos. The count restarts whenever that is made; the
      // eleventh tick in a row without it ends the enemy.
      stuckInLastPosCnt = 0;
    } else if (++stuckInLastPosCnt > 10) {
      // Zeroed before GiveUp, so that a strike or fire still waiting finds the enemy dead.
      HP = 0;
      GiveUp();
      return;
    }
  }
  if (!target && state == Running) {
    if (a) a->SetIsStopped(true);
    SetState(Idle);
    delay = 3;
  }

  if (Time::time() < attackTime || !target) return;
  Vector3 to = target->transform()->position();
  if ((to - pos).sqrMagnitude() < reachSqr) {
    if (a) a->SetIsStopped(true);
    SetState(Attacking);
    stateChangerCD = 1;
    if (turn) EnemyCommon::FaceHeading(gameObject(), to);
    attackTime = Time::time() + 1;
    StartCoroutine(DelayedStrike(pTarget));
  } else {
    // Out of reach, so look again in 0.3 s instead of the full second that follows a strike.
    attackTime = Time::time() + 0.3f;
  }
}

// Keeps its own reference, since Chase may change pTarget during the wait. Reach is not tested
// again: the blow lands if the soldier still exists and the enemy lives.
Task ChasingEnemy::DelayedStrike(Ref<GameObject> target) {
  co_await WaitForSeconds(0.2f);
  if (GameObject* t = target.Get(); t && HP > 0)
    BattleMessages::Send(t, BattleMessages::Hit, HitVector(0, 0, 0, damage));
}

void ChasingEnemy::ChangeState() {
  stateChangerCD = 4.5f + Random::Range(0.0f, 1.0f);
  // Ends an attack or a meal in Idle, the state from which Chase sets off; Idle and Running just
  // draw a new interval.
  if (state == Attacking || state == Eating) {
    SetState(Idle);
    stateChangerCD = 1;
  } else if (state == Dead) {
    stateChangerCD = 10;
  }
}

void ChasingEnemy::Feed(float time) {
  // More meat during a meal does not lengthen it.
  if (HP <= 0 || state == Eating) return;
  SetState(Eating);
  transform()->Rotate(Vector3(0, static_cast<float>(Random::Range(-140, 140)), 0));
  stateChangerCD = Random::Range(time, 2 * time);
  if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
}

Task ChasingEnemy::Burn(float up) {
  fire = EnemyCommon::PlaceCopy(firePrefab, transform()->position() + Vector3(0, up, 0),
                                Quaternion::Euler(-90, 0, 0));
  // Made a child so that the flames move with the enemy.
  if (GameObject* f = fire.Get()) f->transform()->SetParent(transform());
  for (;;) {
    if (HP <= 0) co_return;
    // With 25 hit points and 10 damage the steps leave 15, 5 and -5, so death comes two seconds
    // after the fire starts.
    HP -= fireDamage;
    if (HP <= 0) {
      Die();
      co_return;
    }
    co_await WaitForSeconds(1);
  }
}

void ChasingEnemy::Sink(const char* deathClip, float depth) {
  const AnimationState* d = bAnim ? (*bAnim)[deathClip] : nullptr;
  // The clip's time grows as it plays, so the body sinks ever faster: 2 units a second at 2 s.
  // Without the clip it sinks at a steady 1.
  transform()->localPosition.y -= Time::deltaTime() * (d ? d->time : 1);
  if (transform()->position().y < depth) Destroy(gameObject());
}

void ChasingEnemy::Describe(TypeBuilder<ChasingEnemy>& t) {
  t.Field("blood", &ChasingEnemy::blood)
      .Field("firePrefab", &ChasingEnemy::firePrefab)
      .Field("bones", &ChasingEnemy::bones)
      .Field("HP", &ChasingEnemy::HP)
      .Field("maxHP", &ChasingEnemy::maxHP)
      .Field("damage", &ChasingEnemy::damage)
      .Field("state", &ChasingEnemy::state)
      .Message("Feed", &ChasingEnemy::Feed);
}
