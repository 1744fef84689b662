/*
 * Picks the entry of `material` at the index of the campaign's current difficulty, once, at Start.
 */
#include "shell/menus/MenuMapColor.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "shell/campaign/MissionManager.h"

using namespace engine;

void MenuMapColor::Start() {
  int d = MissionManager::difficulty;
  auto* r = GetComponent<Renderer>();
  // A negative mode or one past the end, as with an empty list, leaves the renderer's material
  // alone.
  if (!r || d < 0 || d >= static_cast<int>(material.size())) {
    Log::Error("MenuMapColor: no renderer or no material for mode " + std::to_string(d));
    return;
  }
  r->SetSharedMaterial(material[static_cast<size_t>(d)]);
}

void MenuMapColor::Describe(TypeBuilder<MenuMapColor>& t) {
  t.Field("material", &MenuMapColor::material);
}
