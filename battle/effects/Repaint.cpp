/*
 * Tints the object's own material once at start; without a renderer or any colours it keeps its
 * look.
 */
#include "battle/effects/Repaint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

using namespace engine;

void Repaint::Start() {
  auto* r = GetComponent<Renderer>();
  if (!r || color.empty()) return;
  const Color& c = Random::Element(color);
  // Brings 0 to 255 down to 0 to 1, so 51 becomes 0.2.
  r->material()->SetColor("_Color", {c.r / 255, c.g / 255, c.b / 255, 1});
}

void Repaint::Describe(TypeBuilder<Repaint>& t) { t.Field("color", &Repaint::color); }
