/*
 * Drives a vehicle turret that stays idle until ActivateAPC is called. Update searches for a
 * target and hands it to the Shoot coroutine, which turns the gun over several frames, sends the
 * hit and plays sound and effect. The state field keeps a second Shoot from starting meanwhile,
 * and time spaces out the searches.
 */
#include "battle/units/APC.h"

#include <cmath>

#include "battle/control/TeamManager.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/widgets/SetupText.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int weaponSounds = 1;  // settings slot B1 / F1
// Price labels lie flat, readable from the battle camera.
const Vector3 labelRotation(90, 0, 90);

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void APC::Start() {
  // Upgrades are written back into the fields, so running this twice would apply them twice.
  damage = UpgradeEffects::APCDamage(damage);
  speed = static_cast<int>(static_cast<float>(speed) * UpgradeEffects::APCSpeedMul());
  TeamManager* tm = nullptr;
  if (GameObject* t = GameObject::Find("Team")) {
    monsterScript = t->GetComponent<MonsterScript>();
    tm = t->GetComponent<TeamManager>();
  }
  if (SetupText* label = priceText.Get()) {
    if (tm && tm->CanOperateAPC()) {
      label->SetTeam(tm->gameObject());
      label->SetPrice(tm->APCPrice());
      label->transform()->SetEulerAngles(labelRotation);
    } else {
      label->gameObject()->SetActive(false);
    }
  }
  // Hidden before the activation check, because ActivateAPC shows the gunner again.
  Show(soldier, false);
  if (isActivated) ActivateAPC();
}

void APC::ActivateAPC() {
  isActivated = true;
  if (SetupText* label = priceText.Get()) label->gameObject()->SetActive(false);
  Show(soldier, true);
}

// The cone reaches about 45 degrees to either side of the barrel at the full range of 22; the
// fallback looks all round, but just to 17.6. Returns null if the registry, gun or barrel is gone.
GameObject* APC::FindTarget() const {
  MonsterScript* ms = monsterScript.Get();
  GameObject* g = gun.Get();
  GameObject* b = barrel.Get();
  if (!ms || !g || !b) return nullptr;
  Vector3 from = g->transform()->position();
  if (GameObject* t = ms->GetMonsterInCone(from, b->transform()->forward(), coneDot, range))
    return t;
  return ms->GetNearestMonster(from, aroundShare * range);
}

void APC::Update() {
  if (!isActivated || state != 0 || Time::time() <= time) return;
  if (GameObject* t = FindTarget()) StartCoroutine(Shoot(t));
  time = Time::time() + delay;
}

Task APC::Shoot(Ref<GameObject> t) {
  state = 1;
  for (;;) {
    GameObject* tg = t.Get();
    GameObject* g = gun.Get();
    GameObject* b = barrel.Get();
    // Checked anew each frame, since the target can die while the turret turns. Resetting state
    // lets Update search again.
    if (!tg || tg->IsDestroying() || !g || !b) {
      state = 0;
      co_return;
    }
    Vector3 muzzle = b->transform()->position();
    target = tg->transform()->position();
    // Levelled with the muzzle so that height does not affect the aim.
    target.y = muzzle.y;
    Vector3 d = target - muzzle;
    // Closer than one unit the direction is unreliable, so the shot goes off without more turning.
    if (d.sqrMagnitude() < 1) break;
    // The sign tells which way to turn and the size slows the turn near the line: with speed 70, a
    // side of 0.5 turns 35 degrees a second.
    float side = Vector3::Dot(d.normalized(), b->transform()->right());
    Vector3 e = g->transform()->eulerAngles();
    g->transform()->SetEulerAngles(
        Vector3(e.x, e.y + Time::deltaTime() * side * static_cast<float>(speed), e.z));
    // 0.25 is about 14.5 degrees off the barrel's line, close enough to fire.
    if (std::fabs(side) < 0.25f) break;
    co_await NextFrame();
  }
  GameObject* tg = t.Get();
  Vector3 me = transform()->position();
  // The vehicle's position travels with the damage, so the receiver can tell where the hit came
  // from.
  BattleMessages::Send(tg, BattleMessages::Hit,
                       HitVector(me.x, 0, me.z, static_cast<float>(damage)));
  if (AudioSource* a = GetComponent<AudioSource>(); a && MUI_data::Get(weaponSounds)) {
    a->volume = MUI_data::GetFloat(weaponSounds);
    a->Play();
  }
  if (GameObject* b = barrel.Get(); b && prt)
    if (GameObject* fx = Instantiate(*prt, b->transform()->position(), b->transform()->rotation()))
      fx->transform()->SetParent(b->transform(), true);
  state = 0;
  // Overrides the time set in Update, so the pause counts from the shot and not from the start of
  // the turn.
  time = Time::time() + delay;
}

void APC::Describe(TypeBuilder<APC>& t) {
  t.Field("range", &APC::range)
      .Field("damage", &APC::damage)
      .Field("delay", &APC::delay)
      .Field("speed", &APC::speed)
      .Field("gun", &APC::gun)
      .Field("barrel", &APC::barrel)
      .Field("isActivated", &APC::isActivated)
      .Field("soldier", &APC::soldier)
      .Field("priceText", &APC::priceText)
      .Field("prt", &APC::prt)
      .Field("state", &APC::state)
      .Field("time", &APC::time);
}
