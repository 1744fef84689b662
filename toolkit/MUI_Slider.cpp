/*
 * Keeps a knob and one MUI_data level in step. Start places the knob from the slot; the pointer
 * messages write the slot first and then call the same Place, so the knob's position is derived
 * from the stored level.
 */
#include "toolkit/MUI_Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void MUI_Slider::Start() {
  // Place writes a local position, so the knob has to be a child of this object first.
  if (GameObject* knob = square.Get())
    knob->transform()->SetParent(transform());
  else
    Log::Error("MUI_Slider: no knob on " + gameObject()->name);
  Place();
}

void MUI_Slider::Place() {
  if (GameObject* knob = square.Get())
    knob->transform()->localPosition = {margin / 2 - 0.5f + MUI_data::GetFloat(val) * (1 - margin),
                                        0, -0.01f};
}

void MUI_Slider::FollowPointer() {
  // The knob's local x under the hit point, kept inside the margins.
  float x = transform()->InverseTransformPoint(MUI_Input::hitPointMUI).x;
  // With margin 0.2 the range is -0.4 to 0.4; a hit at 0.2 stores 0.6 / 0.8 = 0.75, which Place
  // turns back into 0.2.
  float lo = margin / 2 - 0.5f, hi = 0.5f - margin / 2;
  // A margin above 1 makes lo larger than hi, and std::clamp needs its bounds in order.
  x = std::clamp(x, std::min(lo, hi), std::max(lo, hi));
  // (x + 0.5 - margin/2) / (1 - margin), written so that the ends give exactly 0 and 1.
  MUI_data::SetFloat(val, hi != lo ? (x - lo) / (hi - lo) : 0);
  Place();
}

void MUI_Slider::Down() { FollowPointer(); }
void MUI_Slider::Click() { FollowPointer(); }
void MUI_Slider::MoveSlider() { FollowPointer(); }

void MUI_Slider::Describe(TypeBuilder<MUI_Slider>& t) {
  t.Field("square", &MUI_Slider::square)
      .Field("val", &MUI_Slider::val)
      .Field("margin", &MUI_Slider::margin)
      .Message("Down", &MUI_Slider::Down)
      .Message("Click", &MUI_Slider::Click)
      .Message("MoveSlider", &MUI_Slider::MoveSlider);
}
