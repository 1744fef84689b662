#include "battle/control/ShowFPS.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

using namespace engine;

void ShowFPS::Start() {
  if (!text) text = GetComponent<TextMesh>();
  if (!text) {
    Log::Info("ShowFPS needs a text");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void ShowFPS::Update() {
  // Time scale / scaled frame time is the rate of drawn frames; it is read from the real
  // frame time, so a paused game (scale 0) still shows its rate instead of dividing by 0.
  float dt = Time::unscaledDeltaTime();
  timeleft -= dt;
  if (dt > 0) accum += 1 / dt;
  ++frames;
  if (timeleft > 0) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "FPS %.2f",
                frames > 0 ? static_cast<double>(accum) / frames : 0.0);
  if (TextMesh* t = text.Get()) t->text = buf;
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

void ShowFPS::Describe(TypeBuilder<ShowFPS>& t) {
  t.Field("updateInterval", &ShowFPS::updateInterval).Field("text", &ShowFPS::text);
}
