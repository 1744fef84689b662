#pragma once
#include "engine/core/Component.h"

namespace engine {
class Renderer;
}
class TeamManager;

// On the recruit button of a unique unit kind (a hero): while the player's force has a
// living soldier of that type the button is neither drawn nor tappable.
class HeroButton : public engine::Component {
 public:
  int type = 29;
  engine::Ref<TeamManager> team;               // set on the button
  engine::Ref<engine::Renderer> textRenderer;  // the child "Text"'s

  void Awake() override;
  void OnEnable() override;
  static void Describe(engine::TypeBuilder<HeroButton>& t);
};
