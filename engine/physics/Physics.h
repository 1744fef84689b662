#pragma once
// Physics module: box colliders on layers and ray casts against them.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;

// A box in its object's local space, on the object's layer. Triggers take part in ray
// casts only when asked.
class BoxCollider : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  bool isTrigger = false;

  // The world-space axis-aligned box around the collider.
  Bounds bounds() const;
  // Distance along the ray to the box, or a negative value when it misses.
  float Intersect(const Ray& ray) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<BoxCollider>& t);
};

struct RaycastHit {
  Vector3 point;
  float distance = 0;
  BoxCollider* collider = nullptr;
  GameObject* gameObject() const;
  Transform* transform() const;
};

class Physics {
 public:
  // The nearest enabled collider on an active object whose layer is in the mask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                      int layerMask = -1, bool hitTriggers = true);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                            int layerMask = -1, bool hitTriggers = true);
  static const std::vector<BoxCollider*>& colliders();
};

}  // namespace engine
