/*
 * Covers the screen with a one-pixel texture whose alpha follows the game time since the fade
 * began. Begin only records the start, length and direction; OnGUI does the drawing and switches
 * the fade off when its time is over. A new fade replaces a running one.
 */
#include "shell/menus/FadeInOut.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"

using namespace engine;

void FadeInOut::Start() {
  if (!theTexture) theTexture = std::make_shared<Texture>("fade", 1, 1);
}

void FadeInOut::FadeIn(float dur) { Begin(dur, true); }
void FadeInOut::FadeOut(float dur) { Begin(dur, false); }

void FadeInOut::Begin(float dur, bool in) {
  StartTime = Time::time();
  duration = dur;
  isActive = true;
  fadeIn = in;
  color = Color{0, 0, 0, 1};
}

void FadeInOut::OnGUI() {
  if (!isActive) return;
  float elapsed = Time::time() - StartTime;
  if (elapsed > duration) {
    isActive = false;
    return;
  }
  // A zero length skips the division and counts as finished. At 0.07 s of 0.35 s t is 0.2, so
  // alpha is 0.8 fading in and 0.2 fading out.
  float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
  color.a = fadeIn ? 1 - t : t;
  // A fade asked for before the first frame still has its pixel.
  if (!theTexture) theTexture = std::make_shared<Texture>("fade", 1, 1);
  theTexture->SetPixel(0, 0, color);
  theTexture->Apply();
  Overlay::DrawFullScreen(theTexture);
}

void FadeInOut::Describe(TypeBuilder<FadeInOut>& t) {
  t.Field("duration", &FadeInOut::duration)
      .Message("FadeIn", &FadeInOut::FadeIn)
      .Message("FadeOut", &FadeInOut::FadeOut);
}
