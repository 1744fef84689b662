/*
 * Redraws a unit's chevron and hit-point bar from its current numbers on request, then keeps them
 * turned to a fixed angle while either is shown.
 */
#include "battle/units/SoldierInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void SoldierInfo::PrepareInfo() {
  // Everything is hidden first, so a unit at 0 hit points or below keeps neither chevron nor bar.
  for (auto& r : rank)
    if (GameObject* g = r.Get()) g->SetActive(false);
  if (GameObject* bar = HPr.Get()) bar->SetActive(false);
  showing_ = false;
  if (HP <= 0) return;
  if (level > 0 && level <= static_cast<int>(rank.size()))
    if (GameObject* g = rank[static_cast<size_t>(level - 1)].Get()) {
      g->SetActive(true);
      showing_ = true;
    }
  // Full hit points leave the bar hidden.
  if (HP >= maxHP) return;
  float share = maxHP > 0 ? static_cast<float>(HP) / static_cast<float>(maxHP) : 0.0f;
  if (GameObject* bar = HPr.Get()) {
    bar->SetActive(true);
    showing_ = true;
  }
  if (GameObject* fill = HPg.Get()) {
    // Scaled from the bar's left end.
    Transform* t = fill->transform();
    t->localScale.x = share;
    // At 25 of 100, share is 0.25 and x is -0.375, so a fill one unit wide spans -0.5 to -0.25.
    t->localPosition.x = share * 0.5f - 0.5f;
  }
}

void SoldierInfo::LateUpdate() {
  if (!showing_) return;
  if (GameObject* p = pivot.Get()) p->transform()->SetEulerAngles(Vector3(45, -90, 0));
}

void SoldierInfo::Describe(TypeBuilder<SoldierInfo>& t) {
  t.Field("HP", &SoldierInfo::HP)
      .Field("maxHP", &SoldierInfo::maxHP)
      .Field("level", &SoldierInfo::level)
      .Field("rank", &SoldierInfo::rank)
      .Field("pivot", &SoldierInfo::pivot)
      .Field("HPg", &SoldierInfo::HPg)
      .Field("HPr", &SoldierInfo::HPr)
      .Message("PrepareInfo", &SoldierInfo::PrepareInfo);
}
