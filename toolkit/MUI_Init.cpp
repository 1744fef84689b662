/*
 * Chooses between two start paths in Awake: loading returns early, so the hook message goes out
 * only after Init has set the defaults.
 */
#include "toolkit/MUI_Init.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void MUI_Init::Awake() {
  if (MUI_data::CanLoad()) {
    MUI_data::Load();
    return;
  }
  MUI_data::Init();
  if (GameObject* target = objectToCall.Get()) target->SendMessage(functionToCall);
}

void MUI_Init::Describe(TypeBuilder<MUI_Init>& t) {
  t.Field("objectToCall", &MUI_Init::objectToCall)
      .Field("functionToCall", &MUI_Init::functionToCall);
}
