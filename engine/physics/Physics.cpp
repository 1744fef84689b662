/*
 * Keeps a list of enabled box colliders and casts rays against it by brute force. RaycastAll
 * filters by state, trigger and layer, asks each remaining box for its distance and sorts the
 * hits; Raycast takes the first of them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<BoxCollider*>& All() {
  static std::vector<BoxCollider*> c;
  return c;
}
}  // namespace

void BoxCollider::OnEnable() { All().push_back(this); }
void BoxCollider::OnDisable() {
  auto& c = All();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Bounds BoxCollider::bounds() const { return TransformBounds(*transform(), Bounds(center, size)); }

float BoxCollider::Intersect(const Ray& ray) const {
  // Slab test in the collider's local space; distances are scaled back to world units.
  const Transform* t = transform();
  Vector3 o = t->InverseTransformPoint(ray.origin);
  Vector3 far = t->InverseTransformPoint(ray.origin + ray.direction);
  // Because d stands for one world unit, the t values below are already world distances, given a
  // unit direction. On an object scaled by 2, a ray along x from world -6 starts at local -3 with
  // d.x = 0.5; a unit box is entered at (-0.5 + 3) / 0.5 = 5, which is world -1.
  Vector3 d = far - o;  // local vector of one world unit along the ray
  Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tmin = -1e30f, tmax = 1e30f;
  // The loop reads x, y and z by index, which relies on Vector3 holding them side by side in that
  // order.
  const float* op = &o.x;
  const float* dp = &d.x;
  const float* lp = &lo.x;
  const float* hp = &hi.x;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside,
    // else this axis sets no limit. This also avoids dividing by zero.
    if (std::fabs(dp[i]) < 1e-12f) {
      if (op[i] < lp[i] || op[i] > hp[i]) return -1;
      continue;
    }
    float t1 = (lp[i] - op[i]) / dp[i], t2 = (hp[i] - op[i]) / dp[i];
    // A ray running toward the negative side meets the high face first.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    // The latest entry lies beyond the earliest exit, so the ray is never inside all three slabs
    // at once.
    if (tmin > tmax) return -1;
  }
  // The whole box lies behind the origin.
  if (tmax < 0) return -1;
  return tmin >= 0 ? tmin : 0;  // a ray starting inside hits at once
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Field("isTrigger", &BoxCollider::isTrigger);
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
  std::vector<RaycastHit> hits;
  for (BoxCollider* c : All()) {
    if (!c->isActiveAndEnabled() || (c->isTrigger && !hitTriggers)) continue;
    int layer = c->gameObject()->layer;  // set in code, it may lie outside 0-31
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined.
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
    float d = c->Intersect(ray);
    if (d < 0 || d > maxDistance) continue;
    hits.push_back({ray.GetPoint(d), d, c});
  }
  // Hits at equal distance keep the order in which their colliders were enabled.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
  // On a miss `hit` is left untouched, so read it only after a true result.
  auto all = RaycastAll(ray, maxDistance, layerMask, hitTriggers);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

const std::vector<BoxCollider*>& Physics::colliders() { return All(); }

}  // namespace engine
