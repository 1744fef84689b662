#pragma once
#include "engine/core/Component.h"

// Gives its animation player every clip of another object's player, under the same
// names, so that several bodies share one set of clips.
class copyAnimations : public engine::Component {
 public:
  engine::Ref<engine::GameObject> source;

  void Awake() override;
  static void Describe(engine::TypeBuilder<copyAnimations>& t);
};
