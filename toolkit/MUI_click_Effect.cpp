/*
 * Swaps a button's look for a pressed or disabled one and later puts it back. Down and Disable
 * save what they are about to change, and Release and Enable restore from those copies. The down
 * and disabled flags make repeated calls do nothing, which keeps each save paired with one
 * restore. Up and OnDisable share Release and differ only in whether a sound may play.
 */
#include "toolkit/MUI_click_Effect.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "toolkit/MUI_Sound.h"

using namespace engine;

void MUI_click_Effect::Down() {
  // A second press without a release would save the pressed look as the original, and the button
  // could not return to its real size and place.
  if (down) return;
  down = true;
  Transform* t = transform();
  orgScale = t->localScale;
  t->localScale =
      Vector3{orgScale.x * scaleMul.x, orgScale.y * scaleMul.y, orgScale.z * scaleMul.z};
  orgPos = t->localPosition;
  t->localPosition = orgPos + offset;
  if (auto* r = GetComponent<Renderer>(); r && material) {
    orgMaterial = r->sharedMaterial();
    r->SetSharedMaterial(material);
  }
  if (SoundNumDown >= 0) MUI_Sound::Play(SoundNumDown);
}

void MUI_click_Effect::Up() { Release(true); }

void MUI_click_Effect::Release(bool withSound) {
  if (!down) return;
  down = false;
  Transform* t = transform();
  t->localScale = orgScale;
  t->localPosition = orgPos;
  // Tests `material` as Down does, because orgMaterial is only filled when there was one to swap
  // in.
  if (auto* r = GetComponent<Renderer>(); r && material) r->SetSharedMaterial(orgMaterial);
  if (withSound && SoundNumUp >= 0) MUI_Sound::Play(SoundNumUp);
}

void MUI_click_Effect::Disable() {
  if (disabled) return;
  // The release comes first so that the material saved below is the normal one, not the pressed
  // one.
  if (down) Up();
  disabled = true;
  if (auto* r = GetComponent<Renderer>(); r && materialDisabled) {
    orgMaterialDisabled = r->sharedMaterial();
    r->SetSharedMaterial(materialDisabled);
  }
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void MUI_click_Effect::Enable() {
  if (!disabled) return;
  disabled = false;
  // Without a materialDisabled nothing was saved by Disable, so the renderer is left alone.
  if (auto* r = GetComponent<Renderer>(); r && materialDisabled)
    r->SetSharedMaterial(orgMaterialDisabled);
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

void MUI_click_Effect::SetEnabled(bool b) { b ? Enable() : Disable(); }
void MUI_click_Effect::SetDisabled(bool b) { b ? Disable() : Enable(); }

// A held button whose object goes away never hears its "Up": put the look back now, or
// the next press would start from the shrunk, shifted state and drift further.
void MUI_click_Effect::OnDisable() { Release(false); }

void MUI_click_Effect::Describe(TypeBuilder<MUI_click_Effect>& t) {
  t.Field("offset", &MUI_click_Effect::offset)
      .Field("scaleMul", &MUI_click_Effect::scaleMul)
      .Field("material", &MUI_click_Effect::material)
      .Field("materialDisabled", &MUI_click_Effect::materialDisabled)
      .Field("SoundNumDown", &MUI_click_Effect::SoundNumDown)
      .Field("SoundNumUp", &MUI_click_Effect::SoundNumUp)
      .Message("Down", &MUI_click_Effect::Down)
      .Message("Up", &MUI_click_Effect::Up)
      .Message("Disable", &MUI_click_Effect::Disable)
      .Message("Enable", &MUI_click_Effect::Enable)
      .Message("SetEnabled", &MUI_click_Effect::SetEnabled)
      .Message("SetDisabled", &MUI_click_Effect::SetDisabled);
}
