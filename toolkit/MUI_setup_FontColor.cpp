#include "toolkit/MUI_setup_FontColor.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"

using namespace engine;

void MUI_setup_FontColor::Start() {
  auto* tm = GetComponent<TextMesh>();
  if (!tm) return;
  if (auto* r = GetComponent<Renderer>()) r->material()->SetColor("_Color", tm->color);
}
