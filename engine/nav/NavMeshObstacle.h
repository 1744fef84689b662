#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box that, while enabled with `carving` on, cuts its footprint out of the navigation
// mesh: paths go round it and agents cannot enter. Turning `carving` on or off, moving the
// box or disabling it updates the mesh at the next crowd step or query.
class NavMeshObstacle : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();  // local, scaled by the object's scale
  bool carving = false;
  float carvingMoveThreshold = 0.1f;  // moves shorter than this keep the old cut

  bool isCarvingNow() const { return id_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<NavMeshObstacle>& t);

  // Internal to the navigation module.
  void Sync();                 // adds, moves or removes the cut to match the component
  void Forget() { id_ = -1; }  // the mesh it cut was rebuilt

 private:
  int id_ = -1;
  Vector3 cutAt_;
  float cutYaw_ = 0;
};

}  // namespace engine
