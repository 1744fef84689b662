#pragma once
#include <vector>

#include "engine/core/Component.h"

// The billboard over a unit or a boss: the rank chevron and, below full hit points, the
// hit-point bar. A copy of the template "SoldierInfo" made a child of its unit.
class SoldierInfo : public engine::Component {
 public:
  int HP = 50;
  int maxHP = 100;
  int level = 0;                                      // rank shown, 0 = none
  std::vector<engine::Ref<engine::GameObject>> rank;  // chevron n - 1 for rank n
  engine::Ref<engine::GameObject> pivot;              // kept facing the battle camera
  engine::Ref<engine::GameObject> HPg;                // the filled part of the bar
  engine::Ref<engine::GameObject> HPr;                // the whole bar

  // Redraws the chevron and the bar after the unit's numbers changed.
  void PrepareInfo();

  void LateUpdate() override;
  static void Describe(engine::TypeBuilder<SoldierInfo>& t);

 private:
  bool showing_ = false;  // a chevron or the bar is shown
};
