/*
 * Lowers the alpha each frame and writes it to the material with the colour of `myColor`, whose
 * own alpha isn't used.
 */
#include "battle/effects/MGE_materialAlphaFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

using namespace engine;

void MGE_materialAlphaFader::Update() {
  // The field is itself the running value: 0.5 at a speed of 1 reaches zero after half a second.
  beginTintAlpha -= fadeSpeed * Time::deltaTime();
  if (auto* r = GetComponent<Renderer>())
    r->material()->SetColor("_TintColor", {myColor.r, myColor.g, myColor.b, beginTintAlpha});
}

void MGE_materialAlphaFader::Describe(TypeBuilder<MGE_materialAlphaFader>& t) {
  t.Field("fadeSpeed", &MGE_materialAlphaFader::fadeSpeed)
      .Field("beginTintAlpha", &MGE_materialAlphaFader::beginTintAlpha)
      .Field("myColor", &MGE_materialAlphaFader::myColor);
}
