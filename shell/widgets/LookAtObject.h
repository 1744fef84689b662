#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Turns to face `obj` every frame (labels and billboards that follow the camera).
class LookAtObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj;

  void Update() override;
  static void Describe(engine::TypeBuilder<LookAtObject>& t);
};
