/*
 * Forwards a press to MUI_CallTarget with the object, function name and int held in the fields.
 * They are read when "Down" arrives, so a value set beforehand applies to the next press.
 */
#include "toolkit/MUI_down_CallFunction_Int.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_CallTarget.h"

using namespace engine;

void MUI_down_CallFunction_Int::Down() { MUI_CallTarget(objectToCall, functionToCall, param); }

void MUI_down_CallFunction_Int::Describe(TypeBuilder<MUI_down_CallFunction_Int>& t) {
  t.Field("objectToCall", &MUI_down_CallFunction_Int::objectToCall)
      .Field("functionToCall", &MUI_down_CallFunction_Int::functionToCall)
      .Field("param", &MUI_down_CallFunction_Int::param)
      .Message("Down", &MUI_down_CallFunction_Int::Down)
      .Message("MUI_SetParam", &MUI_down_CallFunction_Int::MUI_SetParam);
}
