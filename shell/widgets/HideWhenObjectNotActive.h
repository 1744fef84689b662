#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

// Shows its renderer and takes presses only while `target` is active, checked every
// 0.7 s of game time.
class HideWhenObjectNotActive : public engine::Component {
 public:
  static constexpr float refreshEvery = 0.7f;  // seconds of game time
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::BoxCollider> box;
  float nextCheck = 0;

  void Awake() override { box = GetComponent<engine::BoxCollider>(); }
  void Update() override;
  static void Describe(engine::TypeBuilder<HideWhenObjectNotActive>& t);
};
