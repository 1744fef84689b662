#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// The back key of a screen: opens `sceneToLoad`, or quits when none is set. It acts once,
// in the frame the key goes down: a held key would otherwise chain through the screens
// that follow and could quit the game.
class BackButton : public engine::Component {
 public:
  std::string sceneToLoad;

  void Update() override;
  static void Describe(engine::TypeBuilder<BackButton>& t);
};
