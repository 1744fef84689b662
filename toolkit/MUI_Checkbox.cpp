/*
 * Shows and flips one on/off slot of MUI_data. The state lives there and not in the component, so
 * ShowState reads it afresh to choose the material, and Click switches it, redraws and reports the
 * new value.
 */
#include "toolkit/MUI_Checkbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void MUI_Checkbox::Start() {
  // The material set in the scene serves as the "on" look, so it must be saved before ShowState
  // can replace it.
  if (auto* r = GetComponent<Renderer>()) materialOn = r->sharedMaterial();
  ShowState();
}

void MUI_Checkbox::ShowState() {
  if (auto* r = GetComponent<Renderer>())
    r->SetSharedMaterial(MUI_data::Get(stateNum) ? materialOn : materialOff);
  // A view that clips its contents must set its clip values on the newly shown material.
  for (Transform* t = transform(); t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (g->GetComponent("MUI_ClippedScroll")) {
      g->SendMessage("ContentsChanged", {}, SendMessageOptions::DontRequireReceiver);
      break;
    }
  }
}

void MUI_Checkbox::Click() {
  MUI_data::Switch(stateNum);
  ShowState();
  // Sent after the switch, so the receiver gets the new state.
  if (GameObject* target = objectToCall.Get())
    target->SendMessage(functionToCall, MUI_data::Get(stateNum));
}

void MUI_Checkbox::Describe(TypeBuilder<MUI_Checkbox>& t) {
  t.Field("stateNum", &MUI_Checkbox::stateNum)
      .Field("objectToCall", &MUI_Checkbox::objectToCall)
      .Field("functionToCall", &MUI_Checkbox::functionToCall)
      .Field("materialOff", &MUI_Checkbox::materialOff)
      .Message("Click", &MUI_Checkbox::Click);
}
