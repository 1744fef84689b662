/*
 * Forwards the "Click" message to MUI_CallTarget with the object and function name held in the
 * fields, and passes no argument along.
 */
#include "toolkit/MUI_click_CallFunction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_CallTarget.h"

using namespace engine;

void MUI_click_CallFunction::Click() { MUI_CallTarget(objectToCall, functionToCall); }

void MUI_click_CallFunction::Describe(TypeBuilder<MUI_click_CallFunction>& t) {
  t.Field("objectToCall", &MUI_click_CallFunction::objectToCall)
      .Field("functionToCall", &MUI_click_CallFunction::functionToCall)
      .Message("Click", &MUI_click_CallFunction::Click);
}
