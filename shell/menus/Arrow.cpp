/*
 * Gives the icon's renderer the material mat2 on request; without an icon, or without a renderer
 * on it, nothing happens.
 */
#include "shell/menus/Arrow.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

using namespace engine;

void Arrow::ChangeColor() {
  if (GameObject* i = icon.Get())
    if (auto* r = i->GetComponent<Renderer>()) r->SetSharedMaterial(mat2);
}

void Arrow::Describe(TypeBuilder<Arrow>& t) {
  t.Field("icon", &Arrow::icon)
      .Field("mat2", &Arrow::mat2)
      .Message("ChangeColor", &Arrow::ChangeColor);
}
