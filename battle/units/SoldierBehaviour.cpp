// What a soldier does over time: keeping to its spot, choosing targets, the shooting
// sequence with its split turns, reloads, runs, throws, the supply-box check,
// regeneration, its sounds and sinking after death.
#include "battle/units/Soldier.h"

#include <algorithm>
#include <cmath>

#include "battle/control/RewardManager.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Gun.h"
#include "battle/units/Missile.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Template.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int weaponSounds = 1;        // settings slots B1 / F1
constexpr int otherSounds = 2;         // B2 / F2
constexpr float positionCheck = 1.5f;  // seconds between checks that it keeps to its spot
constexpr float turnStep = 0.06f;      // longest step of a turn, seconds

// Height is left out, so a soldier and a goal on different levels still compare as near. The
// result is squared, so callers compare it with squared distances: 1 means 1 unit, 0.125 about
// 0.35 units.
float HorizontalSqr(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// The ring keeps its world yaw at 0 while its soldier turns or runs.
void HoldRingYaw(GameObject* ring) {
  if (!ring || !ring->activeSelf()) return;
  Vector3 e = ring->transform()->eulerAngles();
  ring->transform()->SetEulerAngles(Vector3(e.x, 0, e.z));
}
}  // namespace

NavMeshAgent* Soldier::GetAgent() const { return agent.Get(); }

// The animation player of the character object is preferred; the soldier's own component is used
// only when there is no character or it carries none.
void Soldier::SetUpMotion() {
  agent = GetComponent<NavMeshAgent>();
  if (NavMeshAgent* a = agent.Get()) {
    a->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    a->autoTraverseOffMeshLink = true;
  }
  if (GameObject* c = setup.character.Get()) anim = c->GetComponent<Animation>();
  if (!anim) anim = GetComponent<Animation>();
}

void Soldier::StopMotion() {
  if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

void Soldier::PlayIdle(float clipSpeed) {
  if (Animation* a = anim.Get()) {
    a->SetSpeed(animIdle, clipSpeed);
    a->Play(animIdle);
  }
}

void Soldier::CrossFade(const std::string& clip, float seconds) {
  if (Animation* a = anim.Get()) a->CrossFade(clip, seconds);
}

// Acts by state. A run is checked for arrival, and only an idle soldier looks for a target.
// Shooting and reloading are left alone here because the Shoot and Reload coroutines carry them on
// and set the state back to idle themselves.
void Soldier::Update() {
  if (!isAlive) return;
  float now = Time::time();
  Transform* t = transform();
  GameObject* s = spot.Get();
  // A decoy is only put back on its spot, once it is more than 0.2 units off in full 3D distance,
  // and returns before the target search, so it does not open fire from here.
  if (IsDecoy()) {
    if (now > resetPosTime) {
      resetPosTime = now + positionCheck;
      if (s && (t->position() - s->transform()->position()).sqrMagnitude() > 0.04f)
        t->SetPosition(s->transform()->position());
    }
    return;
  }
  GameObject* ring = selection.Get();
  if (state == STATE_RUN) {
    HoldRingYaw(ring);
    // With a spot, arrival is judged by the spot's current position and not by the target the
    // agent was sent to.
    Vector3 goal = s ? s->transform()->position() : target;
    if (HorizontalSqr(t->position(), goal) < 1) {
      Stop();
      if (ring && ring->activeSelf()) Select(true);
      // The soldier may stop up to 1 unit short. The next position check, 1.5 s later, then moves
      // it exactly onto the spot.
      resetPosTime = now + positionCheck;
      time = now + 0.1f;
    }
    return;
  }
  if (state != STATE_IDLE) return;
  if (now > resetPosTime) {
    resetPosTime = now + positionCheck;
    if (s && HorizontalSqr(t->position(), s->transform()->position()) > 0.125f)
      t->SetPosition(s->transform()->position());
  }
  // Shoot pushes time forward, so this test also keeps the rate of fire. When nothing is found,
  // the next search waits half a second instead of running every frame.
  if (now <= time || !gun) return;
  if (GameObject* found = FindTarget())
    StartCoroutine(Shoot(found));
  else
    time = now + 0.5f;
}

// The first matching kind decides, so the order matters: a gun with both bossFirst and freeze
// searches for bosses. The result is null without a monster script or a gun, and Update then
// simply retries later.
GameObject* Soldier::FindTarget() const {
  MonsterScript* ms = monsterScript.Get();
  Gun* g = gun.Get();
  if (!ms || !g) return nullptr;
  Vector3 p = transform()->position();
  float r = GetRange();
  if (setupSoldier.missile) return ms->FindTargetForBazooka(p, r, 8);
  if (g->bossFirst) return ms->GetNearestBoss(p, r);
  if (g->freeze) return ms->GetNearestMonsterForFreezer(p, r);
  if (setupSoldier.birdHunter) return ms->GetNearestBirdOrMonster(p, r);
  if (g->melee || g->electro) return ms->GetNearestMonsterGround(p, r);
  return ms->GetNearestMonster(p, r);
}

// The target is held as a Ref and tested again after waits, because it can disappear while the
// coroutine sleeps. The state is the cancel signal: Move sets STATE_RUN, and the sequence ends at
// its next check without firing.
Task Soldier::Shoot(Ref<GameObject> t) {
  Gun* g = gun.Get();
  if (!isAlive || !g || !t) co_return;
  state = STATE_SHOOT;
  pTarget = t;
  CrossFade(animAim, 0.2f);
  // A target within 7 is shot faster, down to half the delay at point blank.
  float d2 = (t->transform()->position() - transform()->position()).sqrMagnitude();
  // At distance 3.5, d2 is 12.25 and the factor is 0.5 + 0.5 * 0.25 = 0.625. Melee guns keep the
  // full delay at any distance.
  float a = g->melee ? 1.0f : std::min(0.5f + 0.5f * d2 / 49, 1.0f);
  // The next search time is fixed before the turn, so turning and shootDelay count toward the
  // delay. With a delay of 2 s, a factor of 0.625 and a ratio of 1 it lies about 1.25 s ahead,
  // varied by 10% either way.
  time = Time::time() + Random::Range(0.9f, 1.1f) * a * g->delay * GetRatioMul();
  co_await NextFrame();

  // Turn toward the target in steps of at most 0.06 s, so a long frame does not overshoot.
  while (state == STATE_SHOOT) {
    GameObject* tg = t.Get();
    if (!tg) {
      state = STATE_IDLE;
      co_return;
    }
    Transform* me = transform();
    target = tg->transform()->position();
    Vector3 d = target - me->position();
    d.y = 0;
    // A target straight above or below gives a zero direction. Both dot products are then 0 and
    // the loop ends without a turn.
    Vector3 dir = d.magnitude() < 0.00001f ? Vector3() : d.normalized();
    float dt = Time::deltaTime();
    // A frame of 0.016 s gives 1 step; one of 0.15 s gives 3 steps of 0.05 s.
    int n = static_cast<int>(dt / turnStep + 1);
    float ahead = Vector3::Dot(dir, me->forward());
    float side = 0;
    for (int i = 0; i < n; ++i) {
      // The side is measured again before each step, so the turn slows as the soldier lines up. At
      // side 0.5 a step of 0.05 s turns it by 15 degrees.
      side = Vector3::Dot(dir, me->right());
      me->Rotate(Vector3(0, dt / static_cast<float>(n) * side * 600, 0));
    }
    side = Vector3::Dot(dir, me->right());
    HoldRingYaw(selection.Get());
    // A side of 0.09 is about 5 degrees off. Side alone is also small for a target behind the
    // soldier, so the target must lie in the front half too.
    if (ahead >= 0 && std::fabs(side) <= 0.09f) break;
    co_await NextFrame();
  }
  if (state != STATE_SHOOT) co_return;

  // Civilians turn toward the target but stop here, before any shot.
  if (!t || IsCivil()) {
    state = STATE_IDLE;
    co_return;
  }
  if (Animation* an = anim.Get()) {
    // Rewinding makes the clip start from its beginning even if the previous shot's clip is still
    // running.
    an->SetTime(animFire, 0);
    an->Play(animFire);
  }
  g = gun.Get();
  if (!g) co_return;
  if (g->shootDelay > 0) {
    co_await WaitForSeconds(g->shootDelay);
    if (state != STATE_SHOOT) co_return;
    if (!t) {
      state = STATE_IDLE;
      co_return;
    }
  }
  g = gun.Get();
  if (!g) co_return;
  // The hit is dealt before the choice below, so a rifle grenade adds to the ordinary damage of
  // this shot.
  FireAt(t.Get());

  // Every few shots a rifle grenade goes instead of the gun's report.
  GameObject* tg = t.Get();
  if (M16grenadeMul > 0 && setupSoldier.grenadePrefab &&
      setupSoldier.grenadeDelay < static_cast<float>(shootsCount) && tg &&
      (tg->transform()->position() - transform()->position()).sqrMagnitude() > 16) {
    // Restarting at a random count varies the gap between grenades. With a grenadeDelay of 6 and a
    // restart at 3, four ordinary shots raise the count to 7 and the next one sends a grenade,
    // provided the target is more than 4 units away.
    shootsCount = Random::Range(0, 5);
    Transform* gt = g->transform();
    if (GameObject* copy = Instantiate(*setupSoldier.grenadePrefab, gt->position(), gt->rotation()))
      if (Missile* m = copy->GetComponent<Missile>())
        m->SetData(tg->transform()->position() + Vector3(0, 1, 0), monsterScript.Get(),
                   M16grenadeMul * static_cast<float>(GetMaxDamage()));
  } else {
    g->StartCoroutine(g->Shoot());
    ++shootsCount;
  }

  co_await WaitForSeconds(0.2f);
  if (state != STATE_SHOOT) co_return;
  g = gun.Get();
  // A gun with maxRounds of 0 or less does not need reloading. The state becomes idle before the
  // one-second wait, so Update can start the next shot meanwhile; the aim clip is then skipped by
  // the check after the wait.
  if (g && (g->rounds > 0 || g->maxRounds <= 0)) {
    state = STATE_IDLE;
    co_await WaitForSeconds(1);
    if (state == STATE_IDLE) CrossFade(animAim, 0.5f);
  } else {
    StartCoroutine(Reload());
  }
}

// Deals one attack, with the first matching kind deciding. Only the last, ordinary branch lowers
// damage by accuracy; the others use the full GetMaxDamage value or a freeze time. The order
// differs from FindTarget, where the missile comes first.
void Soldier::FireAt(GameObject* t) {
  Gun* g = gun.Get();
  MonsterScript* ms = monsterScript.Get();
  if (!g || !t) return;
  int damage = GetMaxDamage();
  Vector3 me = transform()->position();
  Vector3 tp = t->transform()->position();
  GameObject* muzzle = g->fire.Get();
  Transform* fireT = muzzle ? muzzle->transform() : g->transform();
  if (g->electro) {
    if (ms)
      ms->ElectroChain(fireT->position(), t, 4, g->missileFake.tmpl, static_cast<float>(damage));
  } else if (g->piercing) {
    // An enemy in line, the target included, can be hit twice.
    BattleMessages::Send(t, BattleMessages::Hit, MakeGroundHit(me, static_cast<float>(damage)));
    if (ms)
      ms->HitMonsterInFrontDist(fireT->position(), fireT->forward(), g->range,
                                static_cast<float>(damage));
  } else if (g->freeze) {
    int seconds = GetFreezeTime();
    // A freezeRange of 0 freezes the target alone; any other value freezes around the target's
    // position.
    if (freezeRange == 0)
      BattleMessages::Send(t, BattleMessages::HitFreeze, static_cast<float>(seconds));
    else if (ms)
      ms->FreezeMonster(tp, static_cast<float>(freezeRange), static_cast<float>(seconds));
  } else if (setupSoldier.missile) {
    GameObject* fake = g->missileFake.object.Get();
    Transform* from = fake ? fake->transform() : g->transform();
    if (GameObject* copy = Instantiate(*setupSoldier.missile, from->position(), from->rotation()))
      if (Missile* m = copy->GetComponent<Missile>())
        m->SetData(tp + Vector3(0, 1, 0), ms, static_cast<float>(damage));
  } else {
    int d = damage;
    if (!(g->accuracy > 0.99f)) {
      // A target that moved out of range during the turn takes the accuracy floor.
      float range = GetRange();
      float falloff =
          range > 0 ? std::clamp((tp - me).sqrMagnitude() / (range * range), 0.0f, 1.0f) : 1.0f;
      // Damage falls with the square of distance, from full at point blank to the accuracy share
      // at full range. With accuracy 0.5, range 10, distance 5 and damage 40, falloff is 0.25, the
      // factor 0.875 and the result 35. Fractions are cut off.
      d = static_cast<int>((g->accuracy + (1 - falloff) * (1 - g->accuracy)) *
                           static_cast<float>(damage));
    }
    if (g->hitRange > 0) {
      // The centre of the area hit is pulled back one unit from the target along the gun's forward
      // direction.
      if (ms)
        ms->HitMonster(tp - g->transform()->forward(), g->hitRange,
                       MakeGroundHit(me, static_cast<float>(d)));
    } else {
      BattleMessages::Send(t, BattleMessages::Hit, MakeGroundHit(me, static_cast<float>(d)));
    }
  }
}

// Lasts 1.2 s in all, with the sound after 0.4 s. Update starts no shot in this state. An order to
// run changes the state, and the remaining steps are dropped at the next check.
Task Soldier::Reload() {
  state = STATE_RELOAD;
  if (Gun* g = gun.Get()) g->Reload();
  CrossFade(animReload, 0.15f);
  co_await WaitForSeconds(0.4f);
  if (state != STATE_RELOAD) co_return;
  StartCoroutine(PlayAudioReload());
  co_await WaitForSeconds(0.6f);
  if (state != STATE_RELOAD) co_return;
  CrossFade(animAim, 0.2f);
  co_await WaitForSeconds(0.2f);
  if (state == STATE_RELOAD) state = STATE_IDLE;
}

void Soldier::SetTarget(Vector3 t) {
  if (!isAlive || IsDecoy()) return;
  target = Vector3(t.x, t.y + 1, t.z);
  Move();
}

// Setting the state first is what calls off a shot or reload in progress. At speed 3 the agent
// moves at 6 and the run clip plays at about 1.07.
void Soldier::Move() {
  state = STATE_RUN;
  if (NavMeshAgent* a = agent.Get()) {
    a->speed = 2 * speed;
    a->SetDestination(target);
    a->SetIsStopped(false);
  }
  CrossFade(animRun, 0.3f);
  if (Animation* an = anim.Get()) an->SetSpeed(animRun, speed / 2.8f);
}

void Soldier::MoveBy(Vector3 t) {
  if (!isAlive) return;
  target = transform()->position() + t;
  Move();
}

// A dead soldier is left untouched, so its state cannot fall back to idle. The old target is
// replaced by a point one unit ahead at height 0.
void Soldier::Stop() {
  if (!isAlive) return;
  if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
  CrossFade(animIdle, 0.2f);
  state = STATE_IDLE;
  Vector3 ahead = transform()->position() + transform()->forward();
  target = Vector3(ahead.x, 0, ahead.z);
}

// The stock number indexes both grenades and the prefab table, so the two must keep the same
// order. It is not range-checked; the public throw methods pass 0 to 4. An empty stock does
// nothing.
void Soldier::Throw(int stock, Vector3 t) {
  size_t i = static_cast<size_t>(stock);
  if (grenades[i] <= 0) return;
  const std::shared_ptr<Template>* prefabs[stockCount] = {
      &grenadePrefab, &molotovPrefab, &dynamitePrefab, &grenadeAcidPrefab, &grenadeFreezePrefab};
  --grenades[i];
  if (const auto& prefab = *prefabs[i]) {
    Vector3 from = transform()->position() + Vector3(0, 1, 0);
    if (GameObject* g = Instantiate(*prefab, from, Quaternion::identity())) {
      BattleMessages::Send(g, BattleMessages::SetTarget, t);
      BattleMessages::Send(g, BattleMessages::SetLevel, GetLevel());
      MonsterScript* ms = monsterScript.Get();
      BattleMessages::Send(g, BattleMessages::SetMonsterScript, ms ? ms->gameObject() : nullptr);
    }
  }
  Select(true);
}

Task Soldier::CheckRewardBox() {
  while (isAlive) {
    co_await WaitForSeconds(1);
    if (!isAlive) co_return;
    // The first soldier whose check runs takes the box.
    if (RewardManager::alive &&
        (RewardManager::myPos - transform()->position()).sqrMagnitude() < 4 &&
        RewardManager::Found())
      FoundBox();
  }
}

// Time is gathered at a rate set by the state: a tick comes about every 0.5 s running, 1 s idle
// and 3 s otherwise. The loop ends once HP drops below 1 and must be started again to resume.
Task Soldier::Regenerate() {
  co_await WaitForSeconds(1);
  if (IsDecoy()) co_return;
  float acc = 0;
  while (HP >= 1) {
    float dt = Time::deltaTime();
    if (state == STATE_RUN)
      acc += 2 * dt;
    else if (state == STATE_IDLE)
      acc += dt;
    else
      acc += dt / 3;
    // A long frame can yield several ticks. They are used up at full health too, so no healing is
    // saved for later.
    while (acc > 1) {
      acc -= 1;
      float full = FullHP();
      if (HP < full) {
        // With 200 full hit points and regenerate 2, a tick gives 4. The minimum is 1 point, even
        // when regenerate is 0.
        HP = std::min(HP + std::max(full * regenerate / 100, 1.0f), full);
        PrintStats();
      }
    }
    co_await NextFrame();
  }
}

// While dontPlay is set, further pain sounds are dropped rather than queued, so quick hits do not
// pile up.
Task Soldier::PlayAudio() {
  if (dontPlay || !MUI_data::Get(otherSounds) || sfx.empty()) co_return;
  AudioSource* a = audioSrc.Get();
  if (!a) co_return;
  a->PlayOneShot(sfx[static_cast<size_t>(Random::Range(0, static_cast<int>(sfx.size())))],
                 MUI_data::GetFloat(otherSounds));
  dontPlay = true;
  co_await WaitForSeconds(1.5f);
  dontPlay = false;
}

// Does not test dontPlay, so a reload is heard over a pain sound; it sets the flag to hold back
// new pain sounds for a second.
Task Soldier::PlayAudioReload() {
  if (!MUI_data::Get(weaponSounds)) co_return;
  AudioSource* a = audioSrc.Get();
  if (!a || !reloadSFX) co_return;
  a->PlayOneShot(reloadSFX, 0.5f * MUI_data::GetFloat(weaponSounds));
  dontPlay = true;
  co_await WaitForSeconds(1);
  dontPlay = false;
}

// After 4 s the body goes down a third of a unit per second. The loop has no exit of its own and
// runs until the coroutine is ended from outside.
Task Soldier::Sink() {
  co_await WaitForSeconds(4);
  for (;;) {
    Transform* t = transform();
    t->SetPosition(t->position() - Vector3(0, Time::deltaTime() / 3, 0));
    co_await NextFrame();
  }
}
