#pragma once
#include <memory>

#include "battle/enemies/HitVector.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animation;
class NavMeshAgent;
class Template;
}  // namespace engine
class MonsterScript;
class SoldierInfo;
class TeamManager;

// What the dog and the monster share: they join the registry's dog list, run at the
// nearest soldier on the navigation mesh, strike it in reach at most once a second, eat
// thrown meat, burn, and give up when they make no headway. The two differ in their
// numbers, their clips and how hits, acid and death treat them.
class ChasingEnemy : public engine::Component {
 public:
  enum State { Idle = 0, Running = 1, Attacking = 2, Dead = 3, Eating = 5 };

  int state = Idle;
  float stateChangerCD = 1;
  std::shared_ptr<engine::Template> blood, firePrefab;
  engine::Ref<engine::GameObject> bones;  // the model whose animation player is `bAnim`
  engine::Ref<engine::Animation> bAnim;
  int maxHP = 200;
  int HP = 120;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> pTarget;
  engine::Ref<MonsterScript> monsterScript;
  engine::Ref<TeamManager> team;
  bool immune = true;    // the first 1.5 s after start
  float attackTime = 0;  // game time of the next attack check
  float delay = 0;       // seconds until the next decision tick
  engine::Vector3 targetPos;
  float damage = 10;
  engine::Ref<SoldierInfo> info;  // never set
  engine::Ref<engine::GameObject> fire;
  engine::Vector3 lastPos;
  int stuckInLastPosCnt = 0;
  int fireDamage = 10;

  // "Feed": stops to eat for a random time between `time` and twice that.
  void Feed(float time);

  void Awake() override;
  static void Describe(engine::TypeBuilder<ChasingEnemy>& t);

 protected:
  virtual void SetState(int s) = 0;
  // The end by hits, acid or fire.
  virtual void Die() = 0;
  // The end by the stuck rule (no bounty).
  virtual void GiveUp() = 0;

  // Registers with the dog list and takes the nearest soldier (start, step 1).
  void Join();
  // Scale s, with hit points s² × hp and damage s × the mission's damage.
  void Grow(float s, int hp);
  // One decision tick: steps 2 to 6, an attack reach of sqrt(reachSqr), turning to the
  // target to strike when `turn` is set.
  void Chase(float reachSqr, bool turn);
  void ChangeState();
  // A copy of the burning effect `up` above the enemy, then `fireDamage` at once and every
  // second until death. An enemy already dead when a step comes stops burning: nothing
  // dies twice.
  engine::Task Burn(float up);
  // Lowers a dead body by the frame time × the death clip's time; gone below `depth`.
  void Sink(const char* deathClip, float depth);

 private:
  engine::Task DelayedStrike(engine::Ref<engine::GameObject> target);
};
