#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}
class MonsterScript;

// The combat drone (the built-in template "Drone"): bought in the mission, up to three,
// each flying at its own height over the placement spots. It chases the nearest walkers,
// fires its guns within reach, backs away from a walker that comes too close and, with
// the rockets upgrade, fires a rocket every 7 s; without a target it drifts home. It is
// no roster member: enemies never attack it.
class Drone : public engine::Component {
 public:
  std::shared_ptr<engine::Template> firePrefab;    // muzzle effect
  std::shared_ptr<engine::Template> rocketPrefab;  // a Missile
  std::vector<engine::Ref<engine::GameObject>> barrel;
  float range = 8;
  float damage = 1000;
  float rocketDamage = 1000;
  float speed = 10;  // acceleration
  float shootDelay = 0.5f;
  float time = 0;        // game time of the next shot or search
  float rocketTime = 0;  // game time of the next rocket
  engine::Ref<MonsterScript> monsterScript;
  bool init = false;
  float minRange = 0;  // squared: closer than this it backs away
  float maxRange = 0;  // squared: farther than this it closes in
  engine::Ref<engine::GameObject> pTarget;
  engine::Vector3 vSpeed;
  engine::Vector3 vDrift;  // constant drift along its heading
  bool hasRocket = false;
  float myVolume = 1;
  float heigth = 4;          // flying height
  engine::Vector3 min, max;  // x-z bounds
  engine::Vector3 center;
  engine::Vector3 home;

  static constexpr float rocketFirstAfter = 10;  // seconds after "InitDrone"
  static constexpr float rocketEvery = 7;
  static constexpr float retargetEvery = 1.1f;
  static constexpr float maxTurn = 3;  // degrees per frame

  void InitDrone(float h);
  void FindTarget();
  void Fire();
  void FireRocket();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Drone>& t);

 private:
  engine::Task SetUp();
  engine::Task Retarget();
  void Accelerate(engine::Vector3 direction, float dt);
};
