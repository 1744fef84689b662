#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Whether a move or turn is along the object's own axes or the world's.
enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, and its ordered
// children. Embedded in its GameObject; world values are computed through the parents.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // Finds a descendant by a path of names ("Panel/Button"), inactive ones included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales up the hierarchy (ignores rotation skew).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

  // Moves by `delta`, along the object's own axes (Self) or the world's.
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  // Turns by Euler angles in degrees about the object's own axes (Self) or the world's.
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angleDeg, Space relativeTo = Space::Self);
  // Points forward (+z) at the target, with up as near `worldUp` as it can be.
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  // Turns about the vertical only, so that forward points at the target seen from above
  // (pitch and roll stay as they were).
  void LookAtHeading(Vector3 worldTarget);

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
