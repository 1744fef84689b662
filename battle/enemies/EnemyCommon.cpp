#include "battle/enemies/EnemyCommon.h"

#include <cmath>

#include "battle/units/Soldier.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace EnemyCommon {

GameObject* PlaceCopy(const std::shared_ptr<Template>& t, Vector3 pos, Quaternion rot) {
  return t ? Instantiate(*t, pos, rot) : nullptr;
}

bool IsLivingSoldier(const GameObject* go) {
  const Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
  return s && s->IsAlive();
}

bool TargetLost(const Ref<GameObject>& target, Vector3 remembered) {
  GameObject* go = target.Get();
  if (!go) return true;
  if ((go->transform()->position() - remembered).sqrMagnitude() >= 1e-10f) return true;
  return !IsLivingSoldier(go);
}

void FaceHeading(GameObject* go, Vector3 point) {
  Transform* t = go->transform();
  Vector3 pos = t->position();
  float dx = point.x - pos.x, dz = point.z - pos.z;
  // Already facing that way (a walker walking at the soldier that shoots it): nothing to do.
  Vector3 f = t->forward();
  float along = f.x * dx + f.z * dz, across = f.x * dz - f.z * dx;
  if (along > 0 && std::fabs(across) <= 1e-5f * along && f.y == 0) return;
  float len = std::sqrt(dx * dx + dz * dz);
  if (len < 1e-5f) return;
  // The turn about the vertical that takes +z onto (dx, 0, dz): half-way vector form,
  // cheaper than a full look rotation (a blast turns every walker it reaches).
  Quaternion q(0, dx, 0, len + dz);
  float n = std::sqrt(dx * dx + (len + dz) * (len + dz));
  q = n > 1e-6f * len ? Quaternion(0, q.y / n, 0, q.w / n) : Quaternion(0, 1, 0, 0);
  t->SetRotation(q);
}

}  // namespace EnemyCommon
