/*
 * Covers the screen with a one-pixel texture whose alpha is rewritten on each overlay pass. The
 * colour methods set `color` and hand over to FlashOn, which stamps the start time and marks the
 * flash active. OnGUI works out the fade from that stamp and clears the mark once the duration has
 * passed.
 */
#include "battle/effects/Flash.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"

using namespace engine;

void Flash::Start() { theTexture = std::make_shared<Texture>("Flash", 1, 1); }

void Flash::FlashOn(float dur) {
  // A call during a running flash starts the fade again from full strength.
  StartTime = Time::time();
  duration = dur;
  isActive = true;
}
void Flash::FlashWhite(float dur) {
  color = {1, 1, 1, 1};
  FlashOn(dur);
}
void Flash::FlashRed(float dur) {
  color = {1, 0, 0, 1};
  FlashOn(dur);
}
void Flash::FlashGreen(float dur) {
  color = {0, 1, 0, 1};
  FlashOn(dur);
}
void Flash::FlashYellow(float dur) {
  color = {1, 0.92156863f, 0.015686275f, 1};
  FlashOn(dur);
}

void Flash::OnGUI() {
  if (!isActive || !theTexture) return;
  float since = Time::time() - StartTime;
  if (since > duration) isActive = false;  // this pass is its last
  // A flash of no length is over at once (rather than dividing by zero).
  float t = duration > 0 ? since / duration : 1;
  // With a duration of 2, half a second in gives t = 0.25 and alpha 0.45. A start time still ahead
  // of the clock holds 0.6.
  float alpha = t < 0 ? 0.6f : 0.6f * (1 - std::min(t, 1.0f));
  theTexture->SetPixel(0, 0, {color.r, color.g, color.b, alpha});
  theTexture->Apply();
  Overlay::DrawFullScreen(theTexture);
}

void Flash::Describe(TypeBuilder<Flash>& t) {
  t.Field("StartTime", &Flash::StartTime)
      .Field("duration", &Flash::duration)
      .Field("color", &Flash::color)
      .Field("isActive", &Flash::isActive)
      .Message("FlashWhite", &Flash::FlashWhite)
      .Message("FlashRed", &Flash::FlashRed)
      .Message("FlashGreen", &Flash::FlashGreen)
      .Message("FlashYellow", &Flash::FlashYellow)
      .Message("FlashOn", &Flash::FlashOn);
}
