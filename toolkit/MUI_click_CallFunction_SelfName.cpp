/*
 * Forwards a click to MUI_CallTarget with the name of the clicked object as argument. The name is
 * read at each click, so a renamed object sends its new name.
 */
#include "toolkit/MUI_click_CallFunction_SelfName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_CallTarget.h"

using namespace engine;

void MUI_click_CallFunction_SelfName::Click() {
  MUI_CallTarget(objectToCall, functionToCall, gameObject()->name);
}

void MUI_click_CallFunction_SelfName::Describe(TypeBuilder<MUI_click_CallFunction_SelfName>& t) {
  t.Field("objectToCall", &MUI_click_CallFunction_SelfName::objectToCall)
      .Field("functionToCall", &MUI_click_CallFunction_SelfName::functionToCall)
      .Message("Click", &MUI_click_CallFunction_SelfName::Click);
}
