#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}
class MonsterScript;

// A flying projectile: rockets, launcher rounds, under-barrel grenades, and lobbed meat
// or fire. Flies straight (or on an arc for a lob) until it reaches or passes its target.
class Missile : public engine::Component {
 public:
  float speed = 100;
  std::shared_ptr<engine::Template> explPrefab;
  std::shared_ptr<engine::Template> sfxPrefab;
  bool meat = false;
  bool fire = false;
  engine::Ref<MonsterScript> monsterScript;
  engine::Vector3 vspeed;
  engine::Vector3 target;
  engine::Vector3 startPos;
  float dist = 0;  // squared distance to the target at the last frame
  float time = 0;
  float flyTime = 0;
  float height = 0;
  float damage = 10;
  float damageRange = 10;
  bool dead = false;

  void SetData(engine::Vector3 p, MonsterScript* registry, float dmg);
  void Bum();

  void Update() override;
  static void Describe(engine::TypeBuilder<Missile>& t);

 private:
  bool flying_ = false;
};
