#pragma once
#include <string>

#include "engine/core/Component.h"

// Stores a fixed language choice set on the scene when told to ("Force", e.g. from a
// button); it takes effect at the next language load (the texts already shown stay).
class ForceLanguage : public engine::Component {
 public:
  std::string language = "EN";

  void Force();

  static void Describe(engine::TypeBuilder<ForceLanguage>& t);
};
