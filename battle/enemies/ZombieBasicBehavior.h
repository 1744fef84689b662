#pragma once
#include <memory>
#include <vector>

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

// Enemy kinds, held in `rndNr`.
enum class EnemyKind {
  shambler = 0,
  walker = 1,
  crawler = 2,
  runner = 3,
  sprinter = 4,
  thrower = 5,
  kamikaze = 6,
  police = 7,
};

// The walking enemy: every zombie of a wave and every boss. A spawn area places a copy
// of a zombie template; this component draws the kind from the mission, attaches a body,
// registers with the enemy registry, walks to the nearest living soldier and bites it or
// throws meat at it, reacts to the battle messages, dies with its bounty, sinks into the
// ground and is removed.
//
// The object's name tells the registry what the walker is now: "b" a boss, "c" a
// crawler, "f" frozen, "z" an ordinary walker again after thawing or standing up.
class ZombieBasicBehavior : public engine::Component {
 public:
  // Bosses still to be made: the next walkers to start become them.
  static inline int createBoss = 0;

  // States; the moving states double as movement types.
  enum State {
    Idle = 0,
    Shamble = 1,
    Walk = 2,
    DeadFromFire = 3,
    BeginToCrawl = 4,
    Crawl = 5,
    StandUp = 6,
    DeadFallBack = 7,
    Hit1 = 8,
    Hit2 = 9,
    Attack1 = 10,
    Attack2 = 11,
    Run = 12,
    RunFast = 14,
    Eating = 22,
    Eat1 = 23,
    Eat2 = 24,
  };

  int zombieState = Idle;
  float stateChangerCD = 1;  // seconds until the next state change
  float rndNr = 0;           // the enemy kind
  std::shared_ptr<engine::Template> blood, iceBlood, ice_expl, realBlood;
  int HP = 120;
  int maxHP = 120;
  engine::Ref<engine::GameObject> Zombie;  // the attached body
  std::vector<std::shared_ptr<engine::Template>> createThis, bossPrefab, kamikazePrefab,
      spitterPrefab;
  std::shared_ptr<engine::Template> policePrefab, firePrefab, explPrefab, grenadePrefab;
  int range = 4;  // squared attack reach: 4 is 2 units
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> pTarget;
  engine::Ref<engine::GameObject> pShadow;
  engine::Ref<MonsterScript> monsterScript;
  engine::Ref<TeamManager> team;
  bool immune = true;  // the first 1.5 s after start
  float moveType = 1;  // movement type, also the state entered when walking
  float delay = 0;     // seconds until the next decision tick
  engine::Vector3 targetPos;
  float damage = 10;
  engine::Ref<SoldierInfo> info;  // bosses only
  bool boss = false, spitter = false, kamikaze = false, police = false, frozen = false;
  engine::Ref<engine::GameObject> fire;
  engine::Ref<engine::Animation> zAnim;
  engine::Vector3 lastPos;
  int stuckInLastPosCnt = 0;
  bool givecash = true;
  int fireDamage = 10;
  float freezeTime = 0;  // game time at which the freeze ends
  float attackTime = 0;

  // Battle messages.
  void Hit(HitVector damage);
  void GetUpHit(HitVector damage);
  void HitByBulldozer(HitVector damage);
  void HitAcid();
  engine::Task HitFreeze(float fTime);
  engine::Task SetFire(float dam);
  void Feed(float time);

  void UpdateInfo();
  void Stop();
  void GetUp();
  void Die(bool fromFire);

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<ZombieBasicBehavior>& t);

 private:
  engine::Task StartUp();
  void ChooseBody();
  void AI();
  bool CheckAttack();
  void ChangeState();
  void SelectClip();
  void Sink();
  void ThawCheck();
  void SlowToShamble();
  engine::Task DelayedHit(engine::Ref<engine::GameObject> target);
  engine::Task ThrowMeat(engine::Ref<engine::GameObject> target);
  float SpeedFactorMin() const;
  bool slowed_ = false;  // moved to type 1 at speed 1 by an attack, a flinch or standing up
  float SpeedFactorMax() const;
};
