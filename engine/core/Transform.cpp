/*
 * Keeps the tree of parents and children and converts between local and world space. Only local
 * values are stored: world ones are computed on each call by recursing up to the root, so moving a
 * parent needs no update below it. The world setters go the other way, through the parent's
 * inverse. SetParent keeps parent_ and the parent's child list in step and then informs World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& c = parent_->children_;
  // Removals take children from the back: that one needs no search.
  if (!c.empty() && c.back() == this)
    c.pop_back();
  else
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    // A loop of parents would hang every walk up the tree: refused.
    Log::Error("SetParent: " + owner_->name + " cannot go under " + newParent->owner_->name +
               ", which is itself or one of its children");
    return;
  }
  // Read before the parent changes, since these are computed through parent_.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  // Comes after both links are updated; wasRoot had to be taken before the detach cleared parent_.
  World::OnParentChanged(owner_, wasRoot);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 2 gives local scale 3. Where the parent's scale is 0
    // there is no quotient, and the world value is kept as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return World::RootIndex(owner_);
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  // Checked after the removal, so the index counts among the other siblings: index 2 on A in A, B,
  // C gives B, C, A. Values out of range, such as -1, mean the end.
  if (index < 0 || index > static_cast<int>(c.size())) index = static_cast<int>(c.size());
  c.insert(c.begin() + index, this);
}

// Goes down one name per round and takes the first child that matches, without trying later ones
// of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* ch : cur->children_)
      if (ch->owner_->name == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then offset, and then the same in the parent. Unrotated, with scale 2
  // and position x = 5, a local x of 1 becomes 7.
  Vector3 p = localRotation * Vector3::Scale(local, localScale) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse, so the outermost parent comes first.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation.Inverse() * (p - localPosition);
  // An axis scaled to 0 has no inverse; its coordinate becomes 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(p.x, localScale.x), div(p.y, localScale.y), div(p.z, localScale.z)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent * local, so the parent's inverse must be multiplied on the left.
  localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // Only rotates the step, so the object's scale does not change the distance moved.
  if (relativeTo == Space::Self) delta = TransformDirection(delta);
  SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  // Order decides the axes: a turn multiplied on the right is about the object's own, on the left
  // about the world's.
  if (relativeTo == Space::Self)
    localRotation = localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  if (relativeTo == Space::Self)
    localRotation = localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // A target practically at this position gives no direction, so the rotation stays. The limit is
  // on the squared length, about 0.00001 units.
  if (dir.sqrMagnitude() > 1e-10f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAtHeading(Vector3 worldTarget) {
  Vector3 dir = worldTarget - position();
  // Height is ignored: a target straight above or below gives no heading.
  if (dir.x * dir.x + dir.z * dir.z < 1e-10f) return;
  Vector3 e = eulerAngles();
  // x comes first because heading 0 faces +z: an offset along +x gives 90 degrees.
  e.y = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
  SetEulerAngles(e);
}

}  // namespace engine
