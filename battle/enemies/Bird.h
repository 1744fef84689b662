#pragma once
#include <memory>

#include "battle/enemies/HitVector.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animation;
class Template;
}  // namespace engine
class MonsterScript;
class TeamManager;

// The raven: flies at the nearest soldier, pecks it once, flies off for 4 to 6 s and
// comes back. It pays no bounty and has no start immunity.
class Bird : public engine::Component {
 public:
  std::shared_ptr<engine::Template> blood;
  int HP = 50;
  engine::Ref<engine::GameObject> pTarget;
  engine::Ref<MonsterScript> monsterScript;
  engine::Ref<TeamManager> team;
  float delay = 0;
  engine::Vector3 targetPos;
  float damage = 10;  // negative from start: a peck counts as a thrower's attack
  float speed = 1.5f;
  int range = 1;        // squared horizontal reach of a peck
  int flyAwayTime = 0;  // game time, whole seconds, until which the bird flies off
  engine::Ref<engine::Animation> anim;

  static constexpr const char* wingsClip = "RavenWingsBeat_ANIM";

  void Hit(HitVector damage);

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Bird>& t);

 private:
  void Climb();
  void Forward(float s);
  void Think();
};
