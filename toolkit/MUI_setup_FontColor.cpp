/*
 * Copies the text mesh colour into the material at start only; later colour changes are not
 * followed.
 */
#include "toolkit/MUI_setup_FontColor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

void MUI_setup_FontColor::Start() {
  auto* tm = GetComponent<TextMesh>();
  if (!tm) return;
  if (auto* r = GetComponent<Renderer>()) r->material()->SetColor("_Color", tm->color);
}
