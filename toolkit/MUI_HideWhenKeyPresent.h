#pragma once
#include <string>

#include "engine/core/Component.h"

// Hides its object once the stored preferences hold the key (a reward already taken).
class MUI_HideWhenKeyPresent : public engine::Component {
 public:
  std::string keyID = "Offer3";

  void Start() override;
  static void Describe(engine::TypeBuilder<MUI_HideWhenKeyPresent>& t);
};
