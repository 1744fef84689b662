#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A press on it ("Down" from the input hub) moves `target` to where it stands.
class MoveTargetToMyPos : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void Down();
  static void Describe(engine::TypeBuilder<MoveTargetToMyPos>& t);
};
