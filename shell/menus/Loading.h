#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// The loading scene's text: shows "Loading...", waits 0.5 s of game time and opens the
// scene stored under "sceneToLoad" (or, with exitApp, says "Exiting..." and quits).
class Loading : public engine::Component {
 public:
  bool exitApp = false;

  // Where the loading scene goes when "sceneToLoad" names no scene of the game.
  static constexpr const char* fallbackScene = "mainmenu";

  void Start() override;
  static void Describe(engine::TypeBuilder<Loading>& t);

 private:
  engine::Task Run();
};
