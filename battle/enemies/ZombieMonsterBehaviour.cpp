/*
 * Runs a large chasing enemy on top of the shared ChasingEnemy code. A start coroutine sets hit
 * points, size and speed and ends the immunity after 1.5 seconds. Update then drives the chase and
 * the state changes, and finishes by matching the clip to the state, so other methods just set the
 * state. Hits, acid and fire lower HP; Die pays the bounty and shares Fall with GiveUp, which pays
 * nothing.
 */
#include "battle/enemies/ZombieMonsterBehaviour.h"

#include <cmath>

#include "battle/control/TeamManager.h"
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

void ZombieMonsterBehaviour::Start() { StartCoroutine(StartUp()); }

Task ZombieMonsterBehaviour::StartUp() {
  Join();
  HP = MissionManager::GetZombieHP();
  agent = GetComponent<NavMeshAgent>();
  if (agent) agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  state = Idle;
  stateChangerCD = 1;
  attackTime = Time::time() + 2;
  float u = Random::value();
  // The cube favours small sizes between 1 and 2: u = 0.5 gives 1.125.
  float s = u * u * u + 1;
  Grow(s, HP);
  Vector3 e = transform()->localEulerAngles();
  e.x = 0;
  transform()->SetLocalEulerAngles(e);
  // Bigger monsters stride slower.
  if (Animation* a = bAnim.Get()) {
    if (auto* d = (*a)["Death"]) d->speed = 1;
    if (auto* w = (*a)["Walk"]) w->speed = 1.6f / s;
    if (auto* r = (*a)["Run"]) r->speed = 1.6f / s;
    if (auto* at = (*a)["Attack"]) at->speed = 1;
  }
  // The same factor as the Walk and Run clips, 1.6 at size 1 and 0.8 at size 2, so steps and
  // ground speed stay in proportion.
  if (agent) agent->speed *= 1.6f / s;

  co_await WaitForSeconds(1.5f);
  immune = false;
}

void ZombieMonsterBehaviour::Update() {
  stateChangerCD -= Time::deltaTime();
  if (state != Dead) {
    delay -= Time::deltaTime();
    // Eating does not stop the tick: a monster that eats still strikes a soldier in reach.
    if (delay <= 0) {
      delay = 0.5f;
      Chase(4, false);
    }
    if (stateChangerCD < 0) ChangeState();
  }
  // Runs after the state changes, so a new state shows its clip in the same frame.
  SelectClip();
}

void ZombieMonsterBehaviour::SelectClip() {
  Animation* a = bAnim.Get();
  if (state == Dead) {
    // The death clip is started first and Sink is called on later frames while it plays; without
    // an Animation, Sink is called straight away.
    if (a && !a->IsPlaying("Death"))
      a->CrossFade("Death", 0.1f);
    else
      Sink("Death", -1);
    return;
  }
  // Indexed by state number, so the order must follow the state values. A null entry or a number
  // outside 0 to 5 leaves the current clip running.
  static const char* const clips[] = {"idle", "Run", "Attack", nullptr, nullptr, "Eat"};
  const char* clip = state >= 0 && state <= 5 ? clips[state] : nullptr;
  if (a && clip && !a->IsPlaying(clip)) a->CrossFade(clip, 0.3f);
}

void ZombieMonsterBehaviour::Hit(HitVector h) {
  if (immune || HP <= 0) return;
  EnemyCommon::PlaceCopy(blood, transform()->position() - Vector3(0, 1, 0));
  // The sign carries no bonus here: -20 costs 20, or 60 while eating.
  float w = std::fabs(h.w);
  if (state == Eating) w *= 3;
  HP = static_cast<int>(static_cast<float>(HP) - w);
  if (HP <= 0) Die();
}

void ZombieMonsterBehaviour::HitAcid() {
  if (immune || HP <= 0) return;
  HP = static_cast<int>(static_cast<float>(HP) - 0.1f * static_cast<float>(maxHP));
  if (HP <= 0) Die();
}

Task ZombieMonsterBehaviour::SetFire(float dam) {
  if (fire) co_return;
  fireDamage = static_cast<int>(dam);
  co_await Burn(1);
}

// The bounty belongs here and not in Fall, because GiveUp uses Fall too.
void ZombieMonsterBehaviour::Die() {
  if (team) team->AddCashZombie();
  Fall();
}

void ZombieMonsterBehaviour::GiveUp() { Fall(); }

void ZombieMonsterBehaviour::Fall() {
  NavMeshAgent* a = agent.Get();
  if (a) a->SetIsStopped(true);
  state = Dead;
  stateChangerCD = 10;
  if (monsterScript) monsterScript->RemoveDog(gameObject());
  if (a) a->SetEnabled(false);
}

void ZombieMonsterBehaviour::Describe(TypeBuilder<ZombieMonsterBehaviour>& t) {
  t.Message("Hit", &ZombieMonsterBehaviour::Hit)
      .Message("GetUpHit", &ZombieMonsterBehaviour::Hit)
      .Message("HitAcid", &ZombieMonsterBehaviour::HitAcid)
      .Message("SetFire", &ZombieMonsterBehaviour::SetFire);
}
