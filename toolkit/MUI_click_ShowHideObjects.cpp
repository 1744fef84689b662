/*
 * Switches two lists of objects on and off with one click. Empty references are skipped, and an
 * object on both lists ends up hidden because the hiding loop runs last.
 */
#include "toolkit/MUI_click_ShowHideObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void MUI_click_ShowHideObjects::Click() {
  for (auto& ref : objectToShow)
    if (GameObject* g = ref.Get()) g->SetActive(true);
  for (auto& ref : objectToHide)
    if (GameObject* g = ref.Get()) g->SetActive(false);
}

void MUI_click_ShowHideObjects::Describe(TypeBuilder<MUI_click_ShowHideObjects>& t) {
  t.Field("objectToShow", &MUI_click_ShowHideObjects::objectToShow)
      .Field("objectToHide", &MUI_click_ShowHideObjects::objectToHide)
      .Message("Click", &MUI_click_ShowHideObjects::Click);
}
