#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Shrinks its text uniformly until it fits a box of W x H (parent-space units); never
// enlarges it beyond the scale the object had at creation. A "TextChanged" re-fits on
// the third frame step after it (the text mesh and any wrapping settle first);
// "Calculate" fits at once.
class MUI_setup_TextArea : public engine::Component {
 public:
  float W = 0.9f;
  float H = 1;
  engine::Vector3 scaleOrg{1, 1, 1};
  int delay = 2;  // frame countdown; negative means idle

  void TextChanged();
  void Calculate();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_setup_TextArea>& t);
};
