#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Marks its object's box as geometry of the navigation mesh: walkable ground (the tops of
// ground boxes, planes and raised platforms) or, with `walkable` off, solid ground that
// nothing stands on and that cuts the mesh round it. The box is the object's BoxCollider
// when `useCollider` is on and it has one, else `center` and `size`; a size of 0 in y is
// a plane (its top face only). Taken when the mesh builds, at the first need after a load.
class NavMeshGeometry : public Component {
 public:
  bool walkable = true;
  bool useCollider = true;
  Vector3 center;
  Vector3 size = Vector3::one();

  // The box's eight corners (or the plane's four) in world space.
  void WorldCorners(std::vector<Vector3>& out) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<NavMeshGeometry>& t);
  static const std::vector<NavMeshGeometry*>& all();
};

// A way between two points the mesh does not join by walking (up onto a raised spot):
// agents whose path crosses it move along it by themselves. Taken when the mesh builds.
class OffMeshLink : public Component {
 public:
  Ref<GameObject> startTransform;
  Ref<GameObject> endTransform;
  bool biDirectional = true;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<OffMeshLink>& t);
  static const std::vector<OffMeshLink*>& all();
};

}  // namespace engine
