/*
 * Multiplies an object's scale by a curve that repeats every `time` seconds. Start records the
 * base scale, Update scales from that record rather than from the current value, so factors never
 * pile up, and StopPulse returns to it.
 */
#include "toolkit/MUI_effect_Pulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void MUI_effect_Pulse::Key::DescribeFields(StructBuilder<Key>& b) {
  b.Field("time", &Key::time).Field("value", &Key::value);
}

// The points must be in rising order of time. With the default curve, t = 0.25 lies halfway to the
// second point and gives 1.05.
float MUI_effect_Pulse::Evaluate(float t) const {
  if (scale.empty()) return 1;
  if (t <= scale.front().time) return scale.front().value;
  for (size_t i = 1; i < scale.size(); ++i) {
    const Key& a = scale[i - 1];
    const Key& b = scale[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
  }
  return scale.back().value;
}

void MUI_effect_Pulse::Start() {
  localScale = transform()->localScale;
  initialized = true;
}

void MUI_effect_Pulse::Update() {
  if (!pulse) return;
  float f = Evaluate(time > 0 ? currentTime / time : 0);
  transform()->localScale = localScale * f;
  currentTime += Time::deltaTime();
  // Subtracting keeps the overshoot: with a period of 3, 3.02 goes on at 0.02.
  if (currentTime > time) currentTime -= time;
}

void MUI_effect_Pulse::StartPulse() {
  currentTime = 0;
  pulse = true;
}

void MUI_effect_Pulse::StopPulse() {
  pulse = false;
  // Before Start the record is still 1, 1, 1 and would overwrite the object's real scale.
  if (initialized) transform()->localScale = localScale;
}

void MUI_effect_Pulse::Describe(TypeBuilder<MUI_effect_Pulse>& t) {
  t.Field("time", &MUI_effect_Pulse::time)
      .Field("scale", &MUI_effect_Pulse::scale)
      .Message("StartPulse", &MUI_effect_Pulse::StartPulse)
      .Message("StopPulse", &MUI_effect_Pulse::StopPulse);
}
