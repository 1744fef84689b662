/*
 * Gives a renderer's material a random main texture on waking and remembers the shader it had
 * then, so that Freeze can swap the shader and UnFreeze can put it back.
 */
#include "battle/enemies/GetRandomTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using namespace engine;

void GetRandomTexture::Awake() {
  auto* r = GetComponent<Renderer>();
  if (!r) return;
  auto m = r->material();
  if (!textures.empty()) {
    rndNr = Random::Range(0, static_cast<int>(textures.size()));
    m->SetTexture("_MainTex", textures[static_cast<size_t>(rndNr)]);
  }
  // Read even when no texture was picked, because UnFreeze writes back whatever is stored here.
  myShader = m->shader;
}

void GetRandomTexture::Freeze() {
  if (freezeShader.empty()) freezeShader = "Frozen";
  if (auto* r = GetComponent<Renderer>()) r->material()->shader = freezeShader;
}

void GetRandomTexture::UnFreeze() {
  if (auto* r = GetComponent<Renderer>()) r->material()->shader = myShader;
}

void GetRandomTexture::Describe(TypeBuilder<GetRandomTexture>& t) {
  t.Field("textures", &GetRandomTexture::textures)
      .Message("Freeze", &GetRandomTexture::Freeze)
      .Message("UnFreeze", &GetRandomTexture::UnFreeze);
}
