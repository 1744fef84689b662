/*
 * Forwards a click to MUI_CallTarget together with an int. The value is read at the click, so a
 * "MUI_SetParam" message received earlier decides what the next click delivers.
 */
#include "toolkit/MUI_click_CallFunction_Int.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_CallTarget.h"

using namespace engine;

void MUI_click_CallFunction_Int::Click() { MUI_CallTarget(objectToCall, functionToCall, param); }

void MUI_click_CallFunction_Int::Describe(TypeBuilder<MUI_click_CallFunction_Int>& t) {
  t.Field("objectToCall", &MUI_click_CallFunction_Int::objectToCall)
      .Field("functionToCall", &MUI_click_CallFunction_Int::functionToCall)
      .Field("param", &MUI_click_CallFunction_Int::param)
      .Message("Click", &MUI_click_CallFunction_Int::Click)
      .Message("MUI_SetParam", &MUI_click_CallFunction_Int::MUI_SetParam);
}
