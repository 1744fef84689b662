#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

// An object of the weapon, or a template: scene data writes an object path as a text and
// a template as {"template": "NAME"}.
struct ObjectOrTemplate {
  engine::Ref<engine::GameObject> object;
  std::shared_ptr<engine::Template> tmpl;
};

// The weapon of a soldier or a sentry gun: its numbers (raised by the gun upgrades when
// the weapon copy is made), its magazine and its report.
class Gun : public engine::Component {
 public:
  std::string gunName = "Pistol";  // not read
  float delay = 0.9f;              // seconds between shots
  float damage = 50;               // negative on guns whose kills pay twice
  float range = 15;
  float accuracy = 0;  // 0-1; above 0.99 every shot deals the full damage
  int maxRounds = 6;   // 0 or less: no magazine
  engine::Ref<engine::GameObject> fire;
  engine::Ref<engine::GameObject> fire2;
  std::shared_ptr<engine::Template> prt;  // muzzle flash
  float shootDelay = 0;                   // seconds from the fire clip's start to the hit
  bool chainsaw = false;
  bool melee = false;
  bool shotgun = false;  // not read
  bool electro = false;
  bool napalm = false;
  bool freeze = false;
  bool piercing = false;
  bool bossFirst = false;
  // The projectile model shown on the weapon, hidden for 2 s after each report; for an
  // electric gun the template of the arc.
  ObjectOrTemplate missileFake;
  engine::Ref<engine::GameObject> blade;  // spinning blade of a chainsaw kind
  float hitRange = 0;                     // above 0: a shot hits an area of this radius
  float myVolume = 1;
  int rounds = 6;
  engine::Ref<engine::AudioSource> audioSrc;
  float volume = 1;  // chainsaw sound envelope
  float pitch = 1;

  static float DamMul();
  static float DamMulFlamethrower();
  static int RangeAdd();
  static float RangeChainsaw();

  void Reload() { rounds = maxRounds; }
  bool HasMagazine() const { return maxRounds > 0; }
  engine::Task Shoot();  // sound, muzzle flash, one cartridge spent

  void Awake() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Gun>& t);

 private:
  bool sawSounding_ = false;
};
