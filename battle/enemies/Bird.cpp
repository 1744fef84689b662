/*
 * Flies a bird through a loop of approach, peck and flight. Start takes its numbers from the
 * mission and registers it; Update moves it by its distance to the target, and Think, on a slower
 * timer, chooses the target and turns the bird towards it. Forward simply follows that heading, so
 * the course changes only when Think runs. Once HP is zero or less, neither moves nor hits have
 * any effect.
 */
#include "battle/enemies/Bird.h"

#include <cmath>

#include "battle/control/TeamManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/EnemyCommon.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"

using namespace engine;
using EnemyCommon::PlaceCopy;

void Bird::Start() {
  anim = gameObject()->GetComponentInChildren<Animation>(true);
  damage = -MissionManager::GetZombieDamage();
  // A tenth of the mission's value, cut to a whole number: 255 gives 25.
  HP = MissionManager::GetZombieHP() / 10;
  GameObject* t = GameObject::Find("Team");
  if (!t) return;
  team = t->GetComponent<TeamManager>();
  monsterScript = t->GetComponent<MonsterScript>();
  if (monsterScript) monsterScript->AddBird(gameObject());
  if (team) pTarget = team->GetNearestMemeber(transform()->position());
  // One draw sets both flight and wing beat: 1.5 gives speed 4.5 and wings at 1.5 times their
  // pace.
  float r = Random::Range(1.2f, 2.2f);
  speed = 3 * r;
  if (Animation* a = anim.Get())
    if (auto* s = (*a)[wingsClip]) s->speed = r;
}

void Bird::Climb() {
  // The limit of 4 is tested on the world height, while the rise of 2 units a second goes to the
  // local one.
  if (transform()->position().y < 4) transform()->localPosition.y += 2 * Time::deltaTime();
}

void Bird::Forward(float s) { transform()->localPosition += transform()->forward() * s; }

void Bird::Update() {
  if (Animation* a = anim.Get(); a && !a->IsPlaying(wingsClip)) a->Play(wingsClip);
  if (HP <= 0) return;
  const float dt = Time::deltaTime();
  // Flying off: only away and up until the time is over, with no peck on the way out.
  if (Time::time() < static_cast<float>(flyAwayTime)) {
    Climb();
    Forward(speed * dt);
    return;
  }
  if (GameObject* target = pTarget.Get()) {
    Vector3 to = target->transform()->position();
    Vector3 pos = transform()->position();
    float dx = to.x - pos.x, dz = to.z - pos.z;
    float d2 = dx * dx + dz * dz;  // the reach ignores height
    // Both limits are squared: the default range of 1 is 1 unit, and the 9 below is 3 units,
    // inside which the bird dives faster, down to a height of 2.
    if (d2 < static_cast<float>(range)) {
      PlaceCopy(blood, to + Vector3(0, 1, 0));
      BattleMessages::Send(target, BattleMessages::Hit, HitVector(0, 0, 0, damage));
      // The cast drops the fraction: a peck at 10.7 with a draw of 4.0 gives 14, a flight of 3.3
      // s.
      flyAwayTime = static_cast<int>(Time::time() + Random::Range(4.0f, 6.0f));
      PlaceCopy(blood, transform()->position());
    } else if (d2 < 9) {
      if (pos.y > 2) transform()->localPosition.y -= 1.3f * speed * dt;
      Forward(1.3f * speed * dt);
    } else {
      Climb();
      Forward(speed * dt);
    }
  }
  Think();
}

void Bird::Think() {
  delay -= Time::deltaTime();
  if (delay > 0) return;
  delay = 0.5f;
  // A target that has moved since the last tick counts as lost too, so the nearest soldier is
  // looked for afresh; one that stood still is kept.
  if (EnemyCommon::TargetLost(pTarget, targetPos)) {
    pTarget = nullptr;
    if (team) pTarget = team->GetNearestMemeber(transform()->position());
  }
  if (GameObject* t = pTarget.Get()) {
    targetPos = t->transform()->position();
    EnemyCommon::FaceHeading(gameObject(), targetPos);
    delay = 1;
  } else {
    delay = 3;
  }
}

void Bird::Hit(HitVector h) {
  if (HP <= 0) return;
  // Either sign of h.w hurts. The result is cut towards zero, so 5 less 4.5 leaves 0 and kills.
  HP = static_cast<int>(static_cast<float>(HP) - std::fabs(h.w));
  PlaceCopy(blood, transform()->position());
  if (HP > 0) return;
  // Leaves the registry before the object is destroyed.
  if (monsterScript) monsterScript->RemoveBird(gameObject());
  PlaceCopy(blood, transform()->position());
  Destroy(gameObject());
}

void Bird::Describe(TypeBuilder<Bird>& t) {
  t.Field("blood", &Bird::blood)
      .Field("HP", &Bird::HP)
      .Field("damage", &Bird::damage)
      .Field("speed", &Bird::speed)
      .Field("range", &Bird::range)
      .Field("flyAwayTime", &Bird::flyAwayTime)
      .Message("Hit", &Bird::Hit)
      .Message("GetUpHit", &Bird::Hit);
}
