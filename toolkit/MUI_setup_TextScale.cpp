/*
 * Derives a text's local x scale from its local y scale and the parent's world scale, so repeating
 * it changes nothing further.
 */
#include "toolkit/MUI_setup_TextScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"

using namespace engine;

void MUI_setup_TextScale::Calculate() {
  Transform* t = transform();
  Vector3 c = t->parent() ? t->parent()->lossyScale() : Vector3::one();
  float a = t->localScale.y;
  if (c.x == 0) return;  // a collapsed parent: nothing sensible to undo
  // Under a parent of 4 x 2 a local y of 0.2 gives x = 0.2 * 2 / 4 = 0.1, so both world scales are
  // 0.4.
  t->localScale = {a * c.y / c.x, a, 1};
}

void MUI_setup_TextScale::CalculateAuto() {
  if (auto* tm = GetComponent<TextMesh>()) {
    tm->characterSize = 1;
    tm->fontSize = 30;
  }
  transform()->localScale.y = 0.2f;
  Calculate();
}

void MUI_setup_TextScale::Describe(TypeBuilder<MUI_setup_TextScale>& t) {
  t.Message("Calculate", &MUI_setup_TextScale::Calculate);
}
