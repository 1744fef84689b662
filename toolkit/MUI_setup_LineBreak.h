#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "toolkit/TextSize.h"

// Word-wraps the text mesh of its object to a wanted width, optionally justified. It
// wraps on its first frame (the text stays hidden until then) and again on
// "TextChanged" or "BreakNow".
class MUI_setup_LineBreak : public engine::Component {
 public:
  // Line width in the units of the object's parent space.
  float wantedWidth = 5;
  bool removeLineBreaks = false;
  bool removeSingleLineBreaks = false;
  int leaveFirstNbreaks = 0;
  bool justifyLines = false;
  // When set, no line breaks are removed anywhere.
  static inline bool dontRemoveLineBreaks = false;

  float lastScale = 1;  // ancestor x scale of the last wrap
  std::unique_ptr<TextSize> ts;
  bool breakLine = true;
  engine::Ref<engine::Renderer> r;

  void BreakNow();
  void TextChanged() { BreakNow(); }

  void Awake() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_setup_LineBreak>& t);
};
