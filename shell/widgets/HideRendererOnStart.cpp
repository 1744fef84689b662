/*
 * Switches off only the renderer at start; the object itself stays active.
 */
#include "shell/widgets/HideRendererOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void HideRendererOnStart::Start() {
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}
