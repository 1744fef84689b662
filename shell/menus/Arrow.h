#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

// An arrow of the mission map from a mission to the one it opens.
class Arrow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> icon;
  std::shared_ptr<engine::Material> mat2;  // the look of a passable arrow

  // Marks the arrow passable: its prerequisite is finished.
  void ChangeColor();
  static void Describe(engine::TypeBuilder<Arrow>& t);
};
