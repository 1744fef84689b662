/*
 * Shifts a list of objects on each click, skipping empty references.
 */
#include "toolkit/MUI_click_MoveBy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void MUI_click_MoveBy::Click() {
  for (auto& ref : objectToMove)
    if (GameObject* g = ref.Get()) g->transform()->localPosition += moveBy * sign;
  // With a moveBy x of 2, an object at 5 goes to 7, then back to 5.
  sign = -sign;
}

void MUI_click_MoveBy::Describe(TypeBuilder<MUI_click_MoveBy>& t) {
  t.Field("objectToMove", &MUI_click_MoveBy::objectToMove)
      .Field("moveBy", &MUI_click_MoveBy::moveBy)
      .Message("Click", &MUI_click_MoveBy::Click);
}
