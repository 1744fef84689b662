#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "toolkit/MUI_InputText.h"
#include "toolkit/MUI_ScreenKeyboard.h"

// On "Click", opens the on-screen keyboard for a field (a field that wants only the
// on-screen keyboard clicks the opener on its child or sibling itself).
class MUI_Show_ScreenKeyboard : public engine::Component {
 public:
  engine::Ref<MUI_ScreenKeyboard> keyboard;
  engine::Ref<MUI_InputText> inputField;
  std::string inputLabel;  // translation key of the line's label
  engine::Ref<engine::GameObject> hideScreen;

  void Click();
  static void Describe(engine::TypeBuilder<MUI_Show_ScreenKeyboard>& t);
};
