#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A placement marker: when the scene starts (after `delay` seconds of game time when
// above 0) it moves `parentObject`, or its own parent, to where it stands, then removes
// its own object.
class ChangeParentPosition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> parentObject;
  float delay = 0;

  void Start() override { StartCoroutine(Move()); }
  static void Describe(engine::TypeBuilder<ChangeParentPosition>& t);

 private:
  engine::Task Move();
};
