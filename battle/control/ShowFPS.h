#pragma once
#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

// A frame-rate read-out on a screen text: every `updateInterval` seconds of frame time it
// shows "FPS " and the mean rate over the frames since the last read-out.
class ShowFPS : public engine::Component {
 public:
  float updateInterval = 0.5f;
  engine::Ref<engine::TextMesh> text;
  float accum = 0;  // sum of time scale / frame time since the last read-out
  int frames = 0;   // frames since the last read-out
  float timeleft = 0;

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<ShowFPS>& t);
};
