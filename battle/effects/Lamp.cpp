/*
 * Switches a light object on and off and tints the lamp's own renderer to match. Start may remove
 * the lamp, tags it, spreads the first blink and lights it; Update then calls On and Off by
 * comparing the clock with `fTime`. A lamp without a light object keeps its tint and doesn't
 * blink.
 */
#include "battle/effects/Lamp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
void Tint(Component& c, Color color) {
  if (auto* r = c.GetComponent<Renderer>()) r->material()->SetColor("_Color", color);
}
}  // namespace

void Lamp::Start() {
  // Draws of 0 to 4 remove the lamp.
  if (bRandomRemove && Random::Range(0, 10) <= 4) Destroy(gameObject());
  gameObject()->tag = "Hitable";  // bullets hit what is tagged so
  // The stamp lies up to one blink time ahead, so lamps that start together don't switch in step.
  if (bBlinking) fTime = Time::time() + Random::Range(0.0f, fBlinkTime);
  if (GameObject* glass = pGlass.Get()) {
    Destroy(glass);
    pGlass = nullptr;
  }
  On();
}

void Lamp::On() {
  if (GameObject* l = pLight.Get()) l->SetActive(true);
  Tint(*this, lightColor);
}

void Lamp::Off() {
  if (GameObject* l = pLight.Get()) l->SetActive(false);
  Color c = lightColor;
  Tint(*this, {c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, c.a * 0.3f});
}

void Lamp::Update() {
  GameObject* light = pLight.Get();
  if (!bBlinking || !light) return;
  float now = Time::time();
  if (now - fTime <= fBlinkTime) return;
  // The light object's own active flag is the blink state; no second flag has to be kept in step.
  if (light->activeSelf())
    Off();
  else
    On();
  fTime = now;
  // Pushing the stamp ahead lengthens the next wait: with a blink time of 1, switches come 1 to 2
  // seconds apart.
  if (bRandomBlinking) fTime += Random::Range(0.0f, fBlinkTime);
}

void Lamp::Hit(HitVector) { Destroy(gameObject()); }

void Lamp::Describe(TypeBuilder<Lamp>& t) {
  t.Field("bBlinking", &Lamp::bBlinking)
      .Field("fBlinkTime", &Lamp::fBlinkTime)
      .Field("bRandomBlinking", &Lamp::bRandomBlinking)
      .Field("pLight", &Lamp::pLight)
      .Field("pGlass", &Lamp::pGlass)
      .Field("lightColor", &Lamp::lightColor)
      .Field("fTime", &Lamp::fTime)
      .Field("bRandomRemove", &Lamp::bRandomRemove)
      .Message("Hit", &Lamp::Hit);
}
