/*
 * Shows a first offset at start, then hands over to an endless coroutine that moves the offset on.
 */
#include "battle/effects/OffsetTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

using namespace engine;

void OffsetTexture::Apply(float offset) {
  Renderer* rend = r ? r.Get() : GetComponent<Renderer>();
  if (rend) rend->material()->SetTextureOffset("_MainTex", {offset, 0});
}

void OffsetTexture::Start() {
  Apply(0.0125f);
  StartCoroutine(Offset());
}

Task OffsetTexture::Offset() {
  float offset = step * static_cast<float>(Random::Range(0, 4));
  // Scales the field itself, once per run, so this copy keeps one pace within 10 percent of the
  // set one.
  time *= Random::Range(0.9f, 1.1f);
  for (;;) {
    offset += step;
    // Only an offset above 1 wraps: with a step of 0.25, 1 is shown and 0.25 follows.
    if (offset > 1) offset -= 1;
    Apply(offset);
    co_await WaitForSeconds(time);
  }
}

void OffsetTexture::Describe(TypeBuilder<OffsetTexture>& t) {
  t.Field("step", &OffsetTexture::step)
      .Field("time", &OffsetTexture::time)
      .Field("r", &OffsetTexture::r);
}
