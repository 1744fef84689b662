/*
 * Moves the vehicle along a straight line between two points fixed at start and damages what
 * stands at the leading blade. Start looks up the team object, computes the velocity and sets
 * ready, without which Update does nothing. Taps advance the state through NextState, while Update
 * flips direction by itself at either end. Both ways of changing state also reset lastDist, which
 * Drive needs to recognise an arrival.
 */
#include "battle/units/Bulldozer.h"

#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshObstacle.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/widgets/SetupText.h"

using namespace engine;

namespace {
const Vector3 labelRotation(90, 0, 90);
}

void Bulldozer::Start() {
  TeamManager* tm = nullptr;
  if (GameObject* t = GameObject::Find("Team")) {
    monsterScript = t->GetComponent<MonsterScript>();
    tm = t->GetComponent<TeamManager>();
  }
  // Without a TeamManager, or without its permission, the object removes itself; ready stays
  // false, so Update does nothing in the meantime.
  if (!tm || !tm->CanOperateBulldozer()) {
    Destroy(gameObject());
    return;
  }
  if (SetupText* label = priceText.Get()) {
    label->SetTeam(tm->gameObject());
    label->SetPrice(tm->BulldozerPrice());
    label->transform()->SetEulerAngles(labelRotation);
    // A bulldozer bought before this frame (the mission snapshot) keeps its label hidden.
    if (isActivated) label->gameObject()->SetActive(false);
  }
  // The upgrade must be applied before vSpeed is computed below, since driving uses only vSpeed.
  speed *= UpgradeEffects::BulldozerSpeedMul();
  startPos = transform()->position();
  GameObject* end = endPoint.Get();
  // Without a marker both ends coincide and vSpeed has no length to cover. The marker's position
  // is read before the marker is hidden.
  endPos = end ? end->transform()->position() : startPos;
  transform()->LookAtHeading(endPos);
  if (end) end->SetActive(false);
  vSpeed = (endPos - startPos).normalized() * speed;
  ready = true;
}

void Bulldozer::NextState() {
  bool wasMoving = IsMoving();
  // From parked (0) a tap gives 1, forward; the next gives 2, parked; then 3, back; then 0 again.
  state = (state + 1) % 4;
  lastDist = resetDist;
  // The obstacles carve when the vehicle was moving, because it has just stopped, and stop carving
  // when it sets off.
  for (const auto& o : navO)
    if (NavMeshObstacle* n = o.Get()) n->carving = wasMoving;
}

void Bulldozer::ActivateBulldozer() {
  isActivated = true;
  if (SetupText* label = priceText.Get()) label->gameObject()->SetActive(false);
  NextState();
}

void Bulldozer::Go() { NextState(); }

bool Bulldozer::Drive(Vector3 velocity, Vector3 to, float dt) {
  Transform* t = transform();
  t->SetPosition(t->position() + velocity * dt);
  float d = (to - t->position()).sqrMagnitude();
  // Arrival is within 1 unit. A long frame can jump over that circle, so a distance that grows
  // again also counts.
  if (d < 1 || d > lastDist) return true;
  lastDist = d;
  return false;
}

void Bulldozer::Update() {
  if (!ready || !IsMoving()) return;
  float dt = Time::deltaTime();
  bool forward = state == 1;
  // At either end it turns back at once, without parking.
  if (forward ? Drive(vSpeed, endPos, dt) : Drive(vSpeed * -1.0f, startPos, dt)) {
    state = forward ? 3 : 1;
    // The other end is far away, so keeping the small lastDist would make the next Drive report an
    // arrival at once.
    lastDist = resetDist;
  }
  float turn = wheelSpeed * dt * (forward ? 1.0f : -1.0f);
  for (const auto& w : wheel)
    if (GameObject* g = w.Get()) g->transform()->Rotate(Vector3(turn, 0, 0));
  // Crushing runs on its own timer, at most once per crushEvery, while movement and wheels advance
  // every frame.
  if (Time::time() < time) return;
  time = Time::time() + crushEvery;
  GameObject* blade = forward ? frontDestroyer.Get() : rearDestroyer.Get();
  if (MonsterScript* ms = monsterScript.Get(); ms && blade)
    ms->HitMonsterByBulldozer(blade->transform()->position(), destroyRange, crushDamage);
}

void Bulldozer::Describe(TypeBuilder<Bulldozer>& t) {
  t.Field("state", &Bulldozer::state)
      .Field("speed", &Bulldozer::speed)
      .Field("endPoint", &Bulldozer::endPoint)
      .Field("wheel", &Bulldozer::wheel)
      .Field("frontDestroyer", &Bulldozer::frontDestroyer)
      .Field("rearDestroyer", &Bulldozer::rearDestroyer)
      .Field("destroyRange", &Bulldozer::destroyRange)
      .Field("isActivated", &Bulldozer::isActivated)
      .Field("priceText", &Bulldozer::priceText)
      .Field("navO", &Bulldozer::navO);
}
