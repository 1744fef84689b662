#pragma once
#include "engine/core/Component.h"

// A settings slider: the knob moves along the object's local x from -0.5 to 0.5 (less
// half the margin at each end) and the position is the level slot F[val], 0..1.
class MUI_Slider : public engine::Component {
 public:
  engine::Ref<engine::GameObject> square;  // the knob
  int val = 0;
  float margin = 0.2f;

  // Knob placed from the slot.
  void Place();
  // Slot and knob taken from the pointer's last UI hit point.
  void Down();
  void Click();
  void MoveSlider();

  void Start() override;
  static void Describe(engine::TypeBuilder<MUI_Slider>& t);

 private:
  void FollowPointer();
};
