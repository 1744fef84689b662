#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}
class MonsterScript;
class SetupText;
class TeamManager;

// The armoured vehicle: a turret on a vehicle parked in the battle scene (tagged "Apc"),
// bought once per mission by tapping it. Once active its gunner shows and the turret
// shoots the first walker in a cone in front of the barrel, else the nearest one a little
// closer, turning toward it as it fires. It is no roster member: enemies never attack it.
class APC : public engine::Component {
 public:
  float range = 22;
  int damage = 500;
  float delay = 0.5f;                      // seconds between target searches and after a shot
  int speed = 70;                          // turret turning factor
  engine::Ref<engine::GameObject> gun;     // the turret that turns
  engine::Ref<engine::GameObject> barrel;  // the muzzle
  bool isActivated = false;
  engine::Ref<engine::GameObject> soldier;  // the gunner, shown while active
  engine::Ref<SetupText> priceText;
  std::shared_ptr<engine::Template> prt;  // muzzle effect
  engine::Ref<MonsterScript> monsterScript;
  engine::Vector3 target;
  engine::Ref<engine::GameObject> pTarget;
  int state = 0;   // 0 idle, 1 shooting
  float time = 0;  // game time of the next search

  // Cosine of the half-angle of the cone searched first, and the share of `range` that
  // reaches round the rest.
  static constexpr float coneDot = 0.7f;
  static constexpr float aroundShare = 0.8f;

  void ActivateAPC();
  engine::GameObject* FindTarget() const;

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<APC>& t);

 private:
  engine::Task Shoot(engine::Ref<engine::GameObject> t);
};
