#pragma once
#include "engine/core/Component.h"

// Gives the text's material ("_Color") the colour set on its text mesh, once at start.
class MUI_setup_FontColor : public engine::Component {
 public:
  void Start() override;
};
