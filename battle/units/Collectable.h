#pragma once
#include <vector>

#include "engine/core/Component.h"

// A pick-up of the battle scene: when a soldier (an object tagged "soldier") comes into
// its box it tells the soldier "FoundCollectible" with itself. No unit answers it in this
// game, so the engine's missing-receiver line is all that shows.
class Collectable : public engine::Component {
 public:
  int type = 1;
  int amount = 20;

  void Update() override;
  static void Describe(engine::TypeBuilder<Collectable>& t);

 private:
  // Soldiers inside the box at the last frame: each is told once per entry.
  std::vector<engine::Ref<engine::GameObject>> inside_;
};
