#pragma once
#include <string>

#include "engine/core/Component.h"

// Removes its object on its first frame when the stored preferences hold `key` (a reward
// already taken, an offer already used).
class RemoveWhenHasKey : public engine::Component {
 public:
  std::string key;

  void Start() override;
  static void Describe(engine::TypeBuilder<RemoveWhenHasKey>& t);
};
