/*
 * Holds a weapon's values and plays what a shot looks and sounds like; nothing here picks a target
 * or deals damage. Awake applies the upgrades to damage, range and magazine once, so Shoot can
 * work with final numbers. Shoot is a coroutine because a launcher's visible missile returns only
 * after a pause. For a chainsaw it merely refreshes volume and pitch, and Update lets both fade
 * until the sound stops.
 */
#include "battle/units/Gun.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/campaign/UpgradeManager.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace engine {
template <>
struct FieldCodec<ObjectOrTemplate> {
  // An object with a "template" key loads a template, any other value a scene reference. The
  // unused member is cleared each time, so the two are not both set.
  static bool Read(const nlohmann::json& j, ObjectOrTemplate& v, LoadContext& c) {
    if (j.is_object()) {
      v.object = nullptr;
      return j.contains("template") &&
             FieldCodec<std::shared_ptr<Template>>::Read(j["template"], v.tmpl, c);
    }
    v.tmpl = nullptr;
    return FieldCodec<Ref<GameObject>>::Read(j, v.object, c);
  }
  static nlohmann::json Write(const ObjectOrTemplate& v) {
    // The template takes precedence, and its wrapper object is what lets Read tell the two forms
    // apart.
    if (v.tmpl) return {{"template", FieldCodec<std::shared_ptr<Template>>::Write(v.tmpl)}};
    return FieldCodec<Ref<GameObject>>::Write(v.object);
  }
};
}  // namespace engine

namespace {
constexpr int weaponSounds = 1;  // settings slot B1 / F1
}

float Gun::DamMul() { return UpgradeEffects::DamMul(); }
// Kept for the flamethrower; nothing applies it.
float Gun::DamMulFlamethrower() {
  // The list runs from the highest upgrade down and the first one owned wins: with 152 and 151 the
  // result is 3, not a product.
  for (auto [id, mul] : {std::pair{154, 5.0f}, {153, 4.0f}, {152, 3.0f}, {151, 2.0f}})
    if (UpgradeManager::Has(id)) return mul;
  return 1;
}
int Gun::RangeAdd() { return static_cast<int>(UpgradeEffects::RangeAdd()); }
float Gun::RangeChainsaw() { return UpgradeEffects::RangeChainsaw(); }

void Gun::Awake() {
  audioSrc = GetComponent<AudioSource>();
  if (GameObject* f = fire.Get()) f->SetActive(false);
  // The authored volume is kept as a base, because Shoot overwrites the source's volume with the
  // scaled setting.
  if (AudioSource* a = audioSrc.Get()) myVolume = a->volume;
  // The fields are changed in place, so a second run would apply the bonuses twice. Of the range
  // rules below, the first match wins: a blade gets 4 even on a chainsaw, and other melee weapons
  // keep their range.
  damage *= DamMul();
  if (blade)
    range = 4;
  else if (chainsaw)
    range = RangeChainsaw();
  else if (!melee)
    range += static_cast<float>(RangeAdd());
  // A magazine of 0 means rounds are not counted, so it must not receive the bonus, which would
  // turn counting on.
  if (maxRounds > 0) maxRounds += UpgradeEffects::MagazineAdd();
  rounds = maxRounds;
}

Task Gun::Shoot() {
  AudioSource* a = audioSrc.Get();
  bool sounds = MUI_data::Get(weaponSounds);
  if (chainsaw) {
    // Values above 1 act as a reserve: Update caps what is heard at 1, so the saw holds full
    // strength briefly before it fades.
    volume = 1.5f;
    pitch = blade ? 1.5f : 1.2f;
    // A saw that is still running is not restarted, so repeated reports sound like one continuous
    // cut.
    if (a && !a->isPlaying() && sounds) {
      a->volume = MUI_data::GetFloat(weaponSounds);
      a->pitch = 1;
      a->Play();
    }
  } else if (sounds && a) {
    a->volume = MUI_data::GetFloat(weaponSounds) * myVolume;
    a->Play();
  }
  if (prt) {
    for (GameObject* muzzle : {fire.Get(), fire2.Get()})
      if (muzzle)
        Instantiate(*prt, muzzle->transform()->position(), muzzle->transform()->rotation());
  }
  // The count stops at zero, however often Shoot is called on an empty magazine.
  if (maxRounds > 0) rounds = std::max(rounds - 1, 0);
  if (GameObject* m = missileFake.object.Get()) {
    m->SetActive(false);
    co_await WaitForSeconds(2);
    // The reference is resolved again, since the object may have been destroyed during the two
    // seconds.
    if (GameObject* again = missileFake.object.Get()) again->SetActive(true);
  }
}

void Gun::Update() {
  if (!chainsaw) return;
  AudioSource* a = audioSrc.Get();
  if (!a || !a->isPlaying()) return;
  float dt = Time::deltaTime();
  // The saw winds down after its last report instead of stopping at once.
  if (GameObject* b = blade.Get()) {
    b->transform()->Rotate(Vector3(0, -3000 * volume * dt, 0));
    // With a blade the volume falls from 1.5 to the 0.1 limit in 2 seconds; without one, at 1 per
    // second, in 1.4.
    volume -= 0.7f * dt;
  } else {
    volume -= dt;
  }
  if (volume < 0.1f) {
    // Once stopped, the isPlaying check above ends each Update early until the next shot restarts
    // the sound.
    a->Stop();
    return;
  }
  pitch -= 0.25f * dt;
  a->volume = std::min(volume, 1.0f) * MUI_data::GetFloat(weaponSounds);
  // Without a blade the pitch starts at 1.2 and is capped for 0.8 seconds, then sinks audibly;
  // with one it starts at 1.5 and only just reaches 1 when the saw stops.
  a->pitch = std::min(pitch, 1.0f);
}

void Gun::Describe(TypeBuilder<Gun>& t) {
  t.Field("gunName", &Gun::gunName)
      .Field("delay", &Gun::delay)
      .Field("damage", &Gun::damage)
      .Field("range", &Gun::range)
      .Field("accuracy", &Gun::accuracy)
      .Field("maxRounds", &Gun::maxRounds)
      .Field("fire", &Gun::fire)
      .Field("fire2", &Gun::fire2)
      .Field("prt", &Gun::prt)
      .Field("shootDelay", &Gun::shootDelay)
      .Field("chainsaw", &Gun::chainsaw)
      .Field("melee", &Gun::melee)
      .Field("shotgun", &Gun::shotgun)
      .Field("electro", &Gun::electro)
      .Field("napalm", &Gun::napalm)
      .Field("freeze", &Gun::freeze)
      .Field("piercing", &Gun::piercing)
      .Field("bossFirst", &Gun::bossFirst)
      .Field("missileFake", &Gun::missileFake)
      .Field("blade", &Gun::blade)
      .Field("hitRange", &Gun::hitRange)
      .Field("myVolume", &Gun::myVolume)
      .Field("rounds", &Gun::rounds)
      .Field("volume", &Gun::volume)
      .Field("pitch", &Gun::pitch)
      .Message("Reload", &Gun::Reload);
}
