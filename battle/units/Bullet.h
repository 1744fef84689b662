#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

// A physics projectile for templates: a bullet that hits what it enters, or a timed
// grenade that bursts on its fuse or on touching a target. No game code creates one.
class Bullet : public engine::Component {
 public:
  int damage = 10;
  float speed = 10;
  float push = 1;
  std::shared_ptr<engine::Template> pExplosion;
  std::shared_ptr<engine::Template> pBlood;
  bool grenade = false;
  float delay = 1;                          // lifetime of a bullet, fuse of a grenade (seconds)
  engine::Ref<engine::GameObject> pParent;  // the shooter, never hit
  engine::Vector3 velocity;

  void SetParent(engine::GameObject* p) { pParent = p; }

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Bullet>& t);

 private:
  void OnTriggerEnter(engine::GameObject* other, bool hitable);
  void Burst();
  std::vector<engine::Ref<engine::GameObject>> inside_;  // overlapped last frame
};
