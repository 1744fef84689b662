/*
 * Keeps one cut in the navigation backend in step with each obstacle. Enabling only lists the
 * obstacle in the shared state; Sync makes the cut, and disabling removes it at once.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavState.h"

namespace engine {

using nav::S;

void NavMeshObstacle::OnEnable() { S().obstacles.push_back(this); }

void NavMeshObstacle::OnDisable() {
  if (id_ >= 0 && S().backend) S().backend->RemoveObstacle(id_);
  id_ = -1;
  auto& list = S().obstacles;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NavMeshObstacle::Sync() {
  auto& s = S();
  if (!s.backend) return;
  bool want = carving && isActiveAndEnabled();
  const Transform* t = transform();
  Vector3 at = t->TransformPoint(center);
  // Only the turn about y shapes the cut, which the backend takes as a box with a yaw.
  float yaw = t->eulerAngles().y;
  if (id_ >= 0) {
    bool moved = (at - cutAt_).magnitude() > carvingMoveThreshold ||
                 std::fabs(Mathf::DeltaAngle(yaw, cutYaw_)) > 1.0f;
    if (want && !moved) return;
    s.backend->RemoveObstacle(id_);
    id_ = -1;
  }
  if (!want) return;
  Vector3 scale = t->lossyScale();
  // Absolute values keep the half sizes positive under a mirrored scale: size 2 at scale -3 gives
  // 3.
  Vector3 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
               std::fabs(size.z * scale.z) * 0.5f};
  id_ = s.backend->AddObstacle(at, half, yaw * Mathf::Deg2Rad);
  // Remember the pose of the cut, not of the last call, so slow drift adds up: at threshold 0.1,
  // steps of 0.04 cut anew on the third.
  cutAt_ = at;
  cutYaw_ = yaw;
}

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& t) {
  t.Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("carving", &NavMeshObstacle::carving)
      .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
}

}  // namespace engine
