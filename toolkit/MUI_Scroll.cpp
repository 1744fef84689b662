/*
 * Moves its object with the drag that MUI_Input reports, inside a rectangle that Start fixes from
 * the object's first position.
 */
#include "toolkit/MUI_Scroll.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "toolkit/MUI_Input.h"

using namespace engine;

void MUI_Scroll::Start() {
  // From here on size is the half extent: a width of 4 allows 2 either side of the centre.
  size = size * 0.5f;
  orgPos = transform()->localPosition;
  center = orgPos + Vector3{startOffset.x, startOffset.y, 0};
}

void MUI_Scroll::Update() {
  if (!MUI_Input::drag) return;
  // Both axes are scaled by the height: vDrag.x 108 at height 1080 and speed 10 moves 1 unit. The
  // minimum of 1 prevents division by zero.
  float h = static_cast<float>(std::max(Screen::height(), 1));
  Vector3& p = transform()->localPosition;
  auto within = [](float v, float mid, float half) {
    return std::min(std::max(v, mid - half), mid + half);
  };
  p.x = within(p.x + MUI_Input::vDrag.x * speed / h, center.x, size.x);
  p.y = within(p.y + MUI_Input::vDrag.y * speed / h, center.y, size.y);
}

void MUI_Scroll::ResetScroll() { transform()->localPosition = orgPos; }

Task MUI_Scroll::ScrollToMaxY() {
  co_await NextFrame();
  // This is the lowest y that Update allows.
  transform()->localPosition.y = center.y - size.y;
}

void MUI_Scroll::Describe(TypeBuilder<MUI_Scroll>& t) {
  t.Field("size", &MUI_Scroll::size)
      .Field("startOffset", &MUI_Scroll::startOffset)
      .Field("speed", &MUI_Scroll::speed)
      .Message("ResetScroll", &MUI_Scroll::ResetScroll)
      .Message("ScrollToMaxY", &MUI_Scroll::ScrollToMaxY);
}
