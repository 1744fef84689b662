#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MUI_ClippedScroll;

// A scrollbar thumb of a clipped scroll view: tells its view while it is pressed, so a
// drag that starts on it moves the thumb instead of the contents.
class MUI_ClippedScroll_Bar : public engine::Component {
 public:
  engine::Ref<MUI_ClippedScroll> scroller;

  void Down();
  void Up();
  void Click();

  void Awake() override;
  static void Describe(engine::TypeBuilder<MUI_ClippedScroll_Bar>& t);
};
