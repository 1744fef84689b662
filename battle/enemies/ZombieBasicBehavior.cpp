/*
 * Runs one ground enemy from its set-up to its sinking corpse. StartUp reads the mission's
 * figures, lets ChooseBody pick and tune a body, and registers the enemy with MonsterScript. Each
 * frame Update runs down the timers, lets AI retarget, attack or walk, lets ChangeState end timed
 * states, and has SelectClip play the matching animation. These steps communicate through
 * zombieState; moveType holds the state value used for walking, so both share one set of numbers.
 * Attacks finish in coroutines that outlive the tick that began them.
 */
#include "battle/enemies/ZombieBasicBehavior.h"

#include "battle/control/TeamManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/EnemyCommon.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/SoldierInfo.h"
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

namespace {

// One row per kind, found by rndNr. moveType is a zombieState value kept as a float. The factor
// drawn between rMin and rMax multiplies the agent's speed: the third row, speed 2 with 0.5 to
// 0.7, gives 1.0 to 1.4.
struct KindStats {
  float moveType, speed, rMin, rMax;
};
// Movement type, agent speed and speed factor range by kind.
constexpr KindStats kKinds[] = {
    {1, 1, 0.65f, 1},    {2, 1, 1, 1.5f},         {5, 2, 0.5f, 0.7f}, {14, 6.5f, 0.65f, 0.7f},
    {12, 6.5f, 1, 1.2f}, {14, 6.5f, 0.65f, 0.7f}, {1, 1, 0.65f, 1},   {1, 1, 0.65f, 1},
};

const KindStats& StatsOf(float kind) {
  int k = static_cast<int>(kind);
  // A kind outside the table, such as -1, uses the first row.
  return kKinds[k >= 0 && k < 8 ? k : 0];
}

// A random entry of a template list, with its index; nullptr for an empty list.
std::shared_ptr<Template> PickBody(const std::vector<std::shared_ptr<Template>>& list, int& index) {
  // An empty list also reports index 0, so the caller still applies the figures of the first body
  // although none is placed.
  index = 0;
  if (list.empty()) return nullptr;
  index = static_cast<int>(Random::Index(list.size()));
  return list[static_cast<size_t>(index)];
}

}  // namespace

// A boss still has an ordinary kind in rndNr, so its factors are fixed here and not looked up.
float ZombieBasicBehavior::SpeedFactorMin() const { return boss ? 0.65f : StatsOf(rndNr).rMin; }
float ZombieBasicBehavior::SpeedFactorMax() const { return boss ? 1.0f : StatsOf(rndNr).rMax; }

void ZombieBasicBehavior::Start() { StartCoroutine(StartUp()); }

Task ZombieBasicBehavior::StartUp() {
  HP = MissionManager::GetZombieHP();
  agent = GetComponent<NavMeshAgent>();
  if (agent) agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  zombieState = Idle;
  stateChangerCD = 1;
  attackTime = Time::time() + 2;

  int types = MissionManager::GetEnemyType();
  int kind;
  if (MissionManager::OneEnemyType()) {
    kind = types - 1;
  } else {
    // With 5 types and a minimum of 2, draws of 0 and 1 become crawlers while 2 to 4 stand. With a
    // single enemy type there is no draw: the highest kind, types - 1, is used.
    kind = Random::Range(0, types);
    if (kind < MissionManager::GetEnemyMinType()) kind = static_cast<int>(EnemyKind::crawler);
  }
  rndNr = static_cast<float>(kind);
  damage = MissionManager::GetZombieDamage();
  // Must follow the lines that set HP, damage, agent and rndNr, since it scales or reads them, and
  // must precede the speed factor below, since it assigns the agent's base speed.
  ChooseBody();

  if (GameObject* body = Zombie.Get()) {
    body->transform()->SetParent(transform());
    if (Transform* s = body->transform()->Find("shadow")) pShadow = s->gameObject();
    zAnim = body->GetComponentInChildren<Animation>(true);
  }

  if (GameObject* t = GameObject::Find("Team")) {
    team = t->GetComponent<TeamManager>();
    monsterScript = t->GetComponent<MonsterScript>();
    if (monsterScript) monsterScript->AddMonster(gameObject());
    // The registry's searches and line shots tell crawlers by this name. A boss keeps its "b"
    // because it shambles.
    if (static_cast<int>(moveType) == Crawl) gameObject()->name = "c";
    if (team) pTarget = team->GetNearestMemeber(transform()->position());
  }

  Vector3 e = transform()->localEulerAngles();
  e.x = 0;
  transform()->SetLocalEulerAngles(e);
  // One draw serves both the agent and the walking clips, so the legs keep pace with the ground.
  // The eating clips get draws of their own.
  float r = Random::Range(SpeedFactorMin(), SpeedFactorMax());
  if (agent) agent->speed *= r;
  if (Animation* a = zAnim.Get()) {
    if (auto* s = (*a)["fallBack"]) s->speed = 0.7f;
    for (const char* clip : {"walk", "crawl", "shamble", "run", "zombieRun"})
      if (auto* s = (*a)[clip]) s->speed = r;
    for (const char* clip : {"eat1", "eat2"})
      if (auto* s = (*a)[clip]) s->speed = Random::Range(0.7f, 1.1f);
  }

  // `immune` is cleared only 1.5 seconds after the set-up above.
  co_await WaitForSeconds(1.5f);
  immune = false;
}

void ZombieBasicBehavior::ChooseBody() {
  const Vector3 pos = transform()->position();
  const Quaternion rot = transform()->rotation();
  std::shared_ptr<Template> body;
  if (createBoss >= 1) {
    int n = createBoss;
    createBoss = n - 1;
    boss = true;
    gameObject()->name = "b";
    moveType = Shamble;
    if (agent) agent->speed = 1;
    int entry = 0;
    // Before wave 20 a boss uses entry 0. From then on the countdown picks it: with two bodies, n
    // = 2 gives entry 1 and n = 1 gives entry 0.
    if (MissionManager::wave >= 20 && !bossPrefab.empty())
      entry = (n - 1) % static_cast<int>(bossPrefab.size());
    if (entry < static_cast<int>(bossPrefab.size())) body = bossPrefab[static_cast<size_t>(entry)];
    if (entry == 1) {  // the spitting boss
      spitter = true;
      // Starting from 100 HP, the spitting boss gets 3500 and the other 5000. `range` is a squared
      // distance, so 64 means 8 units and 9 means 3.
      HP = static_cast<int>(HP * 35.0f);
      range = 64;
      damage *= 2;
    } else {
      HP = static_cast<int>(HP * 50.0f);
      range = 9;
      damage *= 3;
    }
    // Taken after the multiplier and before UpdateInfo, so the bar starts out full. Returning
    // below keeps the kind's own figures off a boss.
    maxHP = HP;
    Zombie = PlaceCopy(body, pos, rot);
    if (auto bar = Template::LoadAsset("SoldierInfo")) {
      GameObject* go = Instantiate(*bar, pos, Quaternion::identity());
      go->transform()->SetParent(transform());
      go->transform()->localPosition = Vector3(0, 1, 0);
      info = go->GetComponentInChildren<SoldierInfo>(true);
      UpdateInfo();
    }
    return;
  }

  const KindStats& k = StatsOf(rndNr);
  moveType = k.moveType;
  if (agent) agent->speed = k.speed;
  int a = 0;
  switch (static_cast<EnemyKind>(static_cast<int>(rndNr))) {
    case EnemyKind::thrower:
      body = PickBody(spitterPrefab, a);
      spitter = true;
      // The first body throws from 12 units (144 squared) with a fifth of the HP, the others from
      // 6 units with three tenths and full damage.
      if (a == 0) {
        damage *= 0.8f;
        range = 144;
        HP = static_cast<int>(HP * 0.2f);
      } else {
        range = 36;
        HP = static_cast<int>(HP * 0.3f);
      }
      break;
    case EnemyKind::kamikaze:
      body = PickBody(kamikazePrefab, a);
      kamikaze = true;
      HP = HP * 3;
      break;
    case EnemyKind::police:
      body = policePrefab;
      police = true;
      break;
    default:
      // Shamblers to sprinters: the first bodies are the strong ones.
      body = PickBody(createThis, a);
      // With 100 HP and 10 damage, body 0 gets 130 and 15, body 1 gets 100 and 12, body 2 gets 70
      // and 10. Later bodies keep the mission's figures.
      if (a == 0) {
        damage *= 1.5f;
        HP = static_cast<int>(HP * 1.3f);
      } else if (a == 1) {
        damage *= 1.2f;
      } else if (a == 2) {
        HP = static_cast<int>(HP * 0.7f);
      }
      break;
  }
  Zombie = PlaceCopy(body, pos, rot);
  maxHP = HP;
}

void ZombieBasicBehavior::Update() {
  // Returning here holds the timers, the AI and the clip choice, so the state in force when it
  // froze is still there after thawing.
  if (frozen) {
    ThawCheck();
    return;
  }
  stateChangerCD -= Time::deltaTime();
  // A dead walker neither thinks nor changes state; SelectClip alone carries it on, by sinking the
  // body.
  if (zombieState != DeadFromFire && zombieState != DeadFallBack) {
    AI();
    if (stateChangerCD < 0) ChangeState();
  }
  SelectClip();
}

void ZombieBasicBehavior::AI() {
  delay -= Time::deltaTime();
  if (delay > 0) return;
  // The default pause between decisions; the branches below overwrite it when they need a longer
  // one.
  delay = 0.5f;
  if (zombieState == Eating || zombieState == Eat1 || zombieState == Eat2) return;

  if (EnemyCommon::TargetLost(pTarget, targetPos)) {
    pTarget = nullptr;
    // Stop leaves the state at Idle, so when a new target is found the Idle branch below can set a
    // fresh destination in this same tick.
    Stop();
    if (team) pTarget = team->GetNearestMemeber(transform()->position());
    if (GameObject* t = pTarget.Get()) targetPos = t->transform()->position();
  }
  GameObject* target = pTarget.Get();
  if (!target) {
    if (zombieState == static_cast<int>(moveType)) {
      if (agent) agent->SetIsStopped(true);
      zombieState = Idle;
      delay = 3;
    }
    return;
  }
  // Attacking comes before walking: a target in reach ends the tick here. Police skip the check
  // and only walk.
  if (!police && CheckAttack()) return;

  if (zombieState == Idle) {
    if (NavMeshAgent* a = agent.Get()) {
      a->SetDestination(target->transform()->position());
      a->SetIsStopped(false);
    }
    zombieState = static_cast<int>(moveType);
    delay = 1;
    lastPos = Vector3::zero();
  } else if (agent && !agent->isStopped()) {
    Vector3 pos = transform()->position();
    // Zero means no position has been noted yet. The mark moves only after a full unit of
    // progress, so slow walkers are not caught: at speed 0.65 a tick covers about 0.33 units, and
    // the fourth tick resets the count.
    if (lastPos != Vector3::zero() && (pos - lastPos).magnitude() < 1) {
      // Eleven ticks in a row without a unit of progress: the walker cannot get there.
      if (++stuckInLastPosCnt > 10) {
        // Cleared before dying so that a bite still waiting in DelayedHit does not land.
        HP = 0;
        Die(false);
      }
    } else {
      lastPos = pos;
      stuckInLastPosCnt = 0;
    }
  }
}

void ZombieBasicBehavior::SlowToShamble() {
  // Once slowed a walker stays slow: later hits need not touch the agent and clip again.
  if (slowed_) return;
  slowed_ = true;
  moveType = Shamble;
  // Replaces the randomly scaled speed, and the clip goes back to 1 with it so the two still
  // match.
  if (NavMeshAgent* a = agent.Get()) a->speed = 1;
  if (Animation* an = zAnim.Get())
    if (auto* s = (*an)["shamble"]) s->speed = 1;
}

bool ZombieBasicBehavior::CheckAttack() {
  GameObject* target = pTarget.Get();
  if (police || !target) return false;
  float d2 = (target->transform()->position() - transform()->position()).sqrMagnitude();
  // Both sides are squared: a range of 9 means the target must be closer than 3 units.
  if (d2 >= static_cast<float>(range)) return false;
  // Even a sprinter moves at shambling speed from its first attack on.
  SlowToShamble();
  if (agent) agent->SetIsStopped(true);
  zombieState = Random::Range(0, 2) == 0 ? Attack1 : Attack2;
  // After a second ChangeState returns the attack to Idle, from where AI can attack again or walk
  // on.
  stateChangerCD = 1;
  if (spitter) {
    StartCoroutine(ThrowMeat(pTarget));
    // A thrower with range 144 waits 5 seconds between throws, one with range 36 waits 2, and a
    // spitting boss 1.5.
    delay = boss ? 1.5f : (range >= 50 ? 5.0f : 2.0f);
  } else {
    delay = 1;
    StartCoroutine(DelayedHit(pTarget));
  }
  return true;
}

Task ZombieBasicBehavior::DelayedHit(Ref<GameObject> target) {
  co_await WaitForSeconds(0.2f);
  // Both sides may have changed during the wait: the target can be gone, and an attacker killed
  // meanwhile must not bite.
  if (GameObject* t = target.Get(); t && HP > 0)
    BattleMessages::Send(t, BattleMessages::Hit, HitVector(0, 0, 0, damage));
}

Task ZombieBasicBehavior::ThrowMeat(Ref<GameObject> target) {
  Ref<GameObject> meat = PlaceCopy(grenadePrefab, transform()->position() + Vector3(0, 1, 0));
  if (!meat) co_return;
  BattleMessages::Send(meat.Get(), BattleMessages::SetTargetGO, target.Get());
  co_await WaitForSeconds(0.2f);
  // The minus sign marks the damage as thrown meat for the receivers. The projectile may have
  // vanished during the wait, so its handle is read again.
  if (GameObject* m = meat.Get()) BattleMessages::Send(m, BattleMessages::SetDamage, -damage);
}

void ZombieBasicBehavior::ChangeState() {
  // The general 4.5 to 5.5 seconds; the cases below shorten it where the next state should be
  // reviewed sooner. Walking and idle states merely restart the timer.
  stateChangerCD = 4.5f + Random::Range(0.0f, 1.0f);
  switch (zombieState) {
    case StandUp:
    case Hit1:
    case Hit2:
      zombieState = Idle;
      break;
    case Attack1:
    case Attack2:
    case Eating:
      zombieState = Idle;
      stateChangerCD = 1;
      break;
    case BeginToCrawl:
      zombieState = Crawl;
      stateChangerCD = 1;
      break;
    case DeadFromFire:
    case DeadFallBack:
      stateChangerCD = 10;
      break;
    default:
      break;
  }
}

void ZombieBasicBehavior::SelectClip() {
  Animation* a = zAnim.Get();
  auto play = [a](const char* clip, float fade) {
    // This runs every frame, so a clip already playing is left alone and not faded in again.
    if (a && !a->IsPlaying(clip)) a->CrossFade(clip, fade);
  };
  switch (zombieState) {
    case Idle:
      play("idle", 0.3f);
      break;
    case Shamble:
      play("shamble", 0.3f);
      break;
    case Walk:
      play("walk", 0.3f);
      break;
    case BeginToCrawl:
      play("beginToCrawl", 0.1f);
      break;
    case Crawl:
      play("crawl", 0.5f);
      break;
    case StandUp:
      play("standUp", 0.1f);
      break;
    case Hit1:
      play("hit1", 0.1f);
      break;
    case Hit2:
      play("hit2", 0.1f);
      break;
    case Attack1:
      play("attack1", 0.1f);
      break;
    case Attack2:
      play("attack2", 0.1f);
      break;
    case Run:
    case RunFast:
      play("run", 0.3f);
      break;
    case Eat1:
      play("eat1", 0.3f);
      // Eat1 and Eat2 only start a clip. Eating has no case here, so the clip plays on until
      // ChangeState returns the walker to Idle.
      zombieState = Eating;
      break;
    case Eat2:
      play("eat2", 0.3f);
      zombieState = Eating;
      break;
    case DeadFromFire:
    case DeadFallBack:
      Sink();
      break;
    default:
      break;
  }
}

void ZombieBasicBehavior::Sink() {
  const char* clip = zombieState == DeadFromFire ? "fallToFace" : "fallBack";
  Animation* a = zAnim.Get();
  if (a && !a->IsPlaying(clip)) {
    a->CrossFade(clip, 0.1f);
    // The first call only starts the death clip; sinking waits until the clip's time has passed
    // 0.9.
    return;
  }
  const AnimationState* s = a ? (*a)[clip] : nullptr;
  // Without a death clip the body goes down at once.
  if (s && s->time <= 0.9f) return;
  Transform* t = transform();
  // Sinks one unit per second, so a body that fell at height 0 is destroyed after about three
  // seconds.
  t->localPosition.y -= Time::deltaTime();
  if (t->position().y < -3) Destroy(gameObject());
}

void ZombieBasicBehavior::UpdateInfo() {
  if (SoldierInfo* i = info.Get()) {
    i->level = 0;
    i->HP = HP;
    i->maxHP = maxHP;
    i->PrepareInfo();
  }
}

void ZombieBasicBehavior::Stop() {
  zombieState = Idle;
  if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
}

void ZombieBasicBehavior::GetUp() {
  if (HP <= 0 || boss || static_cast<int>(moveType) != Crawl) return;
  // Without the new name the registry would go on passing it over as a crawler. SlowToShamble
  // changes moveType, so a second call returns at the check above.
  gameObject()->name = "z";
  zombieState = Shamble;
  SlowToShamble();
}

void ZombieBasicBehavior::Describe(TypeBuilder<ZombieBasicBehavior>& t) {
  // The messages bound at the end are the ones MonsterScript sends through its area effects and
  // tesla strikes.
  t.Field("blood", &ZombieBasicBehavior::blood)
      .Field("iceBlood", &ZombieBasicBehavior::iceBlood)
      .Field("ice_expl", &ZombieBasicBehavior::ice_expl)
      .Field("createThis", &ZombieBasicBehavior::createThis)
      .Field("bossPrefab", &ZombieBasicBehavior::bossPrefab)
      .Field("kamikazePrefab", &ZombieBasicBehavior::kamikazePrefab)
      .Field("spitterPrefab", &ZombieBasicBehavior::spitterPrefab)
      .Field("policePrefab", &ZombieBasicBehavior::policePrefab)
      .Field("firePrefab", &ZombieBasicBehavior::firePrefab)
      .Field("explPrefab", &ZombieBasicBehavior::explPrefab)
      .Field("grenadePrefab", &ZombieBasicBehavior::grenadePrefab)
      .Field("range", &ZombieBasicBehavior::range)
      .Field("HP", &ZombieBasicBehavior::HP)
      .Field("maxHP", &ZombieBasicBehavior::maxHP)
      .Field("damage", &ZombieBasicBehavior::damage)
      .Field("zombieState", &ZombieBasicBehavior::zombieState)
      .Field("rndNr", &ZombieBasicBehavior::rndNr)
      .Field("moveType", &ZombieBasicBehavior::moveType)
      .Field("boss", &ZombieBasicBehavior::boss)
      .Field("frozen", &ZombieBasicBehavior::frozen)
      .Field("givecash", &ZombieBasicBehavior::givecash)
      .Message("Hit", &ZombieBasicBehavior::Hit)
      .Message("GetUpHit", &ZombieBasicBehavior::GetUpHit)
      .Message("HitByBulldozer", &ZombieBasicBehavior::HitByBulldozer)
      .Message("HitAcid", &ZombieBasicBehavior::HitAcid)
      .Message("HitFreeze", &ZombieBasicBehavior::HitFreeze)
      .Message("SetFire", &ZombieBasicBehavior::SetFire)
      .Message("Feed", &ZombieBasicBehavior::Feed);
}
