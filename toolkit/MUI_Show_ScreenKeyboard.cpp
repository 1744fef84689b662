/*
 * Opens the on-screen keyboard for an input field. Without a keyboard the click does nothing,
 * while a missing field is passed to Show as null.
 */
#include "toolkit/MUI_Show_ScreenKeyboard.h"

#include "engine/core/Reflection.h"

using namespace engine;

void MUI_Show_ScreenKeyboard::Click() {
  MUI_ScreenKeyboard* k = keyboard.Get();
  if (!k) return;
  MUI_InputText* field = inputField.Get();
  // Comes before Show, so the field's CloseKeyboard cannot act on the keyboard opened below.
  if (field) field->CloseKeyboard();
  k->Show(field, MUI_InputText::Translate(inputLabel), hideScreen.Get());
}

void MUI_Show_ScreenKeyboard::Describe(TypeBuilder<MUI_Show_ScreenKeyboard>& t) {
  t.Field("keyboard", &MUI_Show_ScreenKeyboard::keyboard)
      .Field("inputField", &MUI_Show_ScreenKeyboard::inputField)
      .Field("inputLabel", &MUI_Show_ScreenKeyboard::inputLabel)
      .Field("hideScreen", &MUI_Show_ScreenKeyboard::hideScreen)
      .Message("Click", &MUI_Show_ScreenKeyboard::Click);
}
