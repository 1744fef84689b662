#pragma once
#include <string>

#include "engine/core/Component.h"

// A reward text that floats up from where it was placed and goes after 2 s; it plays its
// sound when other sound effects are on.
class FlyAwayText : public engine::Component {
 public:
  void SetText(std::string text);  // "SetText"

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<FlyAwayText>& t);
};
