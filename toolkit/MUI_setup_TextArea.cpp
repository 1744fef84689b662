/*
 * Fits a text into its box by comparing the renderer's world bounds with the box scaled to world
 * units. Awake, Start and TextChanged only restart the countdown in delay, which Update runs down
 * before it calls Calculate.
 */
#include "toolkit/MUI_setup_TextArea.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "toolkit/MUI_ClippedScroll.h"

using namespace engine;

void MUI_setup_TextArea::Awake() {
  scaleOrg = transform()->localScale;
  delay = 2;
}

void MUI_setup_TextArea::Start() { delay = 2; }

void MUI_setup_TextArea::TextChanged() { delay = 2; }

void MUI_setup_TextArea::Update() {
  if (delay != 0) {
    // Idle values go on falling; the guard stops at INT_MIN, where another decrement would
    // overflow.
    if (delay > INT_MIN) --delay;
    return;
  }
  Calculate();
  delay = -1;
}

void MUI_setup_TextArea::Calculate() {
  Transform* t = transform();
  // The original scale is restored before measuring; otherwise an earlier shrink would be measured
  // too and the text could not grow back.
  t->localScale = scaleOrg;
  auto* r = GetComponent<Renderer>();
  if (!r) {
    Log::Error("MUI_setup_TextArea: no renderer on " + name());
    return;
  }
  Vector3 s = t->parent() ? t->parent()->lossyScale() : Vector3::one();
  Vector3 size = r->bounds().size();
  float f = 1;
  if (W * s.x < size.x) f = W * s.x / size.x;
  // The tighter side decides: a width factor of 0.5 and a height factor of 0.8 give 0.5.
  if (H * s.y < size.y) f = std::min(f, H * s.y / size.y);
  t->localScale = scaleOrg * f;
  if (auto* view = gameObject()->GetComponentInParent<MUI_ClippedScroll>()) view->ContentsChanged();
}

void MUI_setup_TextArea::Describe(TypeBuilder<MUI_setup_TextArea>& t) {
  t.Field("W", &MUI_setup_TextArea::W)
      .Field("H", &MUI_setup_TextArea::H)
      .Field("delay", &MUI_setup_TextArea::delay)
      .Message("TextChanged", &MUI_setup_TextArea::TextChanged)
      .Message("Calculate", &MUI_setup_TextArea::Calculate);
}
