/*
 * Keeps a spot's level and protection and shows both through its renderer. Awake finds that
 * renderer, so tints take effect only from then on; Upgrade and Protect both end in SetUpgrade.
 * The two marker materials are shared by the spots until ResetStatics lets them go.
 */
#include "battle/control/Spot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using namespace engine;

Color Spot::LevelTint(int level) {
  switch (level) {
    case 0:
      return {0 / 255.0f, 86 / 255.0f, 8 / 255.0f, 81 / 255.0f};
    case 1:
      return {255 / 255.0f, 255 / 255.0f, 0 / 255.0f, 90 / 255.0f};
    case 2:
      return {255 / 255.0f, 66 / 255.0f, 0 / 255.0f, 90 / 255.0f};
    default:
      // Level 3, and any level outside 0 to 2.
      return {1, 0.1f, 0.1f, 0.5f};
  }
}

void Spot::Awake() {
  r = GetComponent<Renderer>();
  // A spot laid out larger than the standard marker is a level 1 spot of the scene.
  if (transform()->localScale.x > 2 || upgrade == 1) SetUpgrade(1);
  // Must follow the size test above, which needs the scale laid out in the scene.
  transform()->localScale = Vector3(scale, scale, scale);
  if (!materialHex) materialHex = Material::LoadAsset("select_hex");
  if (!materialCircle) materialCircle = Material::LoadAsset("select");
}

void Spot::SetUpgrade(int i) {
  upgrade = i;
  // The level is already stored here, so one out of range, or set before the renderer is known, is
  // kept without a tint.
  if (i < 0 || i > 3 || !r) return;
  if (auto m = r->material()) m->SetColor("_TintColor", LevelTint(i));
}

void Spot::Upgrade() {
  if (upgrade <= 2) SetUpgrade(upgrade + 1);
}

void Spot::Protect() {
  protect = 1;
  Vector3 e = transform()->eulerAngles();
  e.y = 90;
  transform()->SetEulerAngles(e);
  if (r && materialHex) r->SetSharedMaterial(materialHex);
  SetUpgrade(upgrade);  // the hexagonal marker takes the level's tint too
}

void Spot::Move(Vector3 pos) {
  transform()->SetPosition(pos);
  moved = 1;
}

void Spot::ResetStatics() {
  materialHex.reset();
  materialCircle.reset();
}

void Spot::Describe(TypeBuilder<Spot>& t) {
  t.Field("upgrade", &Spot::upgrade)
      .Field("protect", &Spot::protect)
      .Field("scale", &Spot::scale)
      .Field("moved", &Spot::moved)
      .Message("Upgrade", &Spot::Upgrade)
      .Message("Protect", &Spot::Protect);
}
