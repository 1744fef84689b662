/*
 * Switches two lists of objects on or off, at start and on each MUISetupHideAll call, skipping
 * references that give null.
 */
#include "toolkit/MUI_setup_ShowHide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void MUI_setup_ShowHide::Start() { Apply(); }

void MUI_setup_ShowHide::MUISetupHideAll(bool hide) {
  hideAllCall = hide;
  Apply();
}

void MUI_setup_ShowHide::Apply() {
  for (auto& ref : objectToShow)
    if (GameObject* g = ref.Get()) g->SetActive(!hideAllCall);
  // This list is switched off whatever hideAllCall says, and last, so an object in both lists ends
  // up hidden.
  for (auto& ref : objectToHide)
    if (GameObject* g = ref.Get()) g->SetActive(false);
}

void MUI_setup_ShowHide::Describe(TypeBuilder<MUI_setup_ShowHide>& t) {
  t.Field("objectToShow", &MUI_setup_ShowHide::objectToShow)
      .Field("objectToHide", &MUI_setup_ShowHide::objectToHide)
      .Field("hideAllCall", &MUI_setup_ShowHide::hideAllCall)
      .Message("MUISetupHideAll", &MUI_setup_ShowHide::MUISetupHideAll);
}
