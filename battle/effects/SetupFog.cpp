/*
 * Copies the fog fields into global shader values once, at wake-up or at start as the flag
 * chooses. The values are shared by the whole scene, so the last Setup to run wins, and a later
 * change to a field needs another call.
 */
#include "battle/effects/SetupFog.h"

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

using namespace engine;

void SetupFog::Setup() {
  // The field multiplies a base of 0.008: 2 gives 0.016.
  Shader::SetGlobalFloat("_FogUV", fogUVMul * 0.008f);
  Shader::SetGlobalFloat("_FogMul", 1.1f);
  Shader::SetGlobalColor("_ColorFog", fogColor);
  Shader::SetGlobalFloat("_FogBase", fogBase);
  Shader::SetGlobalFloat("_FogHeight", fogHeight);
  Shader::SetGlobalTexture("_FogTexture", fogTexture);
}

void SetupFog::Awake() {
  if (onAwake) Setup();
}

void SetupFog::Start() {
  if (!onAwake) Setup();
}

void SetupFog::Describe(TypeBuilder<SetupFog>& t) {
  t.Field("fogColor", &SetupFog::fogColor)
      .Field("fogBase", &SetupFog::fogBase)
      .Field("fogHeight", &SetupFog::fogHeight)
      .Field("fogTexture", &SetupFog::fogTexture)
      .Field("fogUVMul", &SetupFog::fogUVMul)
      .Field("onAwake", &SetupFog::onAwake);
}
