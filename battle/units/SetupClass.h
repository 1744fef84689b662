#pragma once
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Renderer;
template <class S>
class StructBuilder;
}  // namespace engine

// The parts of a soldier's model, set on the soldier template.
struct SetupClass {
  engine::Ref<engine::GameObject> character;  // the animated model
  engine::Ref<engine::Renderer> Body;
  engine::Ref<engine::GameObject> Helmet;
  engine::Ref<engine::GameObject> GunHandle;
  engine::Ref<engine::GameObject> ShieldHandle;

  static void DescribeFields(engine::StructBuilder<SetupClass>& b);
};
