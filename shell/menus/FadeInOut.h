#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

// The full-screen fade: "FadeIn" (black to clear) and "FadeOut" (clear to black) with a
// length in seconds of game time, drawn in the overlay pass while it runs. A finished
// fade draws nothing, so a fade-out's sender loads the next scene just before its end.
class FadeInOut : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> theTexture;  // one pixel, black with the fade's alpha
  float StartTime = -2;                         // game seconds
  float duration = 0;                           // seconds
  engine::Color color{0, 0, 0, 1};
  bool isActive = false;
  bool fadeIn = false;

  void FadeIn(float dur);
  void FadeOut(float dur);

  void Start() override;
  void OnGUI() override;
  static void Describe(engine::TypeBuilder<FadeInOut>& t);

 private:
  void Begin(float dur, bool in);
};
