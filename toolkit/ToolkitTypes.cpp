/*
 * Enters the toolkit's component classes in the engine's registry under their names, and puts the
 * toolkit's static state back to its starting values. Registration runs the engine's own
 * registration first, then hands over the address of the reset function, defines the layer and
 * enters the classes one after another. The reset works on class statics alone, partly through the
 * classes' own ResetForTests and partly by direct assignment, so it needs no widget to exist when
 * it runs. The two halves meet only in that handed-over address: whoever runs the list of resets
 * reaches the toolkit without naming its classes.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "toolkit/DevConsole.h"
#include "toolkit/MUI_AutoRotation.h"
#include "toolkit/MUI_Checkbox.h"
#include "toolkit/MUI_ClippedScroll.h"
#include "toolkit/MUI_ClippedScroll_Bar.h"
#include "toolkit/MUI_DialogWindow.h"
#include "toolkit/MUI_HideWhenKeyPresent.h"
#include "toolkit/MUI_Init.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_InputText.h"
#include "toolkit/MUI_ScreenKeyboard.h"
#include "toolkit/MUI_Scroll.h"
#include "toolkit/MUI_Show_ScreenKeyboard.h"
#include "toolkit/MUI_Slider.h"
#include "toolkit/MUI_Sound.h"
#include "toolkit/MUI_backButton.h"
#include "toolkit/MUI_click_CallFunction.h"
#include "toolkit/MUI_click_CallFunction_Int.h"
#include "toolkit/MUI_click_CallFunction_SelfName.h"
#include "toolkit/MUI_click_CallFunction_SelfName2.h"
#include "toolkit/MUI_click_Effect.h"
#include "toolkit/MUI_click_LoadScene.h"
#include "toolkit/MUI_click_MoveBy.h"
#include "toolkit/MUI_click_OpenUrl.h"
#include "toolkit/MUI_click_ShowHideObjects.h"
#include "toolkit/MUI_data.h"
#include "toolkit/MUI_down_CallFunction_Int.h"
#include "toolkit/MUI_effect_Pulse.h"
#include "toolkit/MUI_setup_Anchor.h"
#include "toolkit/MUI_setup_FontColor.h"
#include "toolkit/MUI_setup_LineBreak.h"
#include "toolkit/MUI_setup_Scaler.h"
#include "toolkit/MUI_setup_ShowHide.h"
#include "toolkit/MUI_setup_SliceCorners.h"
#include "toolkit/MUI_setup_SliceSides.h"
#include "toolkit/MUI_setup_TextArea.h"
#include "toolkit/MUI_setup_TextScale.h"
#include "toolkit/MaterialOffset.h"
#include "toolkit/Platform.h"

// A new component needs both its include above and a line here. The type and the string are given
// separately and the compiler does not compare them, so renaming a class leaves its old string in
// place until that is edited too.
void RegisterToolkitTypes() {
  RegisterEngineTypes();
  // Only the address is passed, so nothing is reset while types are being registered.
  AddStateReset(&ResetToolkitState);
  // The toolkit's widgets live on this layer, seen by the UI camera.
  engine::Layers::Define(8, "MUI");
  engine::Register<MUI_data>("MUI_data");
  // Pointer input, buttons and click components.
  engine::Register<MUI_Input>("MUI_Input");
  engine::Register<MUI_Sound>("MUI_Sound");
  engine::Register<MUI_click_Effect>("MUI_click_Effect");
  engine::Register<MUI_Slider>("MUI_Slider");
  engine::Register<MUI_Checkbox>("MUI_Checkbox");
  engine::Register<MUI_backButton>("MUI_backButton");
  engine::Register<MUI_Init>("MUI_Init");
  engine::Register<MUI_HideWhenKeyPresent>("MUI_HideWhenKeyPresent");
  engine::Register<MUI_DialogWindow>("MUI_DialogWindow");
  engine::Register<MUI_effect_Pulse>("MUI_effect_Pulse");
  engine::Register<MUI_setup_ShowHide>("MUI_setup_ShowHide");
  engine::Register<MUI_click_CallFunction>("MUI_click_CallFunction");
  engine::Register<MUI_click_CallFunction_Int>("MUI_click_CallFunction_Int");
  engine::Register<MUI_down_CallFunction_Int>("MUI_down_CallFunction_Int");
  engine::Register<MUI_click_CallFunction_SelfName>("MUI_click_CallFunction_SelfName");
  // Unlike the other registrations, this one passes a second type, which the statement before it
  // has already registered; keep the two in that order.
  engine::Register<MUI_click_CallFunction_SelfName2, MUI_click_CallFunction_SelfName>(
      "MUI_click_CallFunction_SelfName2");
  engine::Register<MUI_click_LoadScene>("MUI_click_LoadScene");
  engine::Register<MUI_click_MoveBy>("MUI_click_MoveBy");
  engine::Register<MUI_click_ShowHideObjects>("MUI_click_ShowHideObjects");
  engine::Register<MUI_click_OpenUrl>("MUI_click_OpenUrl");
  // Text fitting, screen fitting, sliced panels and the clipped scroll view.
  engine::Register<MUI_setup_LineBreak>("MUI_setup_LineBreak");
  engine::Register<MUI_setup_TextArea>("MUI_setup_TextArea");
  engine::Register<MUI_setup_TextScale>("MUI_setup_TextScale");
  engine::Register<MUI_setup_FontColor>("MUI_setup_FontColor");
  engine::Register<MUI_setup_Scaler>("MUI_setup_Scaler");
  engine::Register<MUI_setup_Anchor>("MUI_setup_Anchor");
  engine::Register<MUI_AutoRotation>("MUI_AutoRotation");
  engine::Register<MUI_setup_SliceCorners>("MUI_setup_SliceCorners");
  engine::Register<MUI_setup_SliceSides>("MUI_setup_SliceSides");
  engine::Register<MaterialOffset>("MaterialOffset");
  engine::Register<MUI_ClippedScroll>("MUI_ClippedScroll");
  engine::Register<MUI_ClippedScroll_Bar>("MUI_ClippedScroll_Bar");
  engine::Register<MUI_Scroll>("MUI_Scroll");
  // The text field and the on-screen keyboard.
  engine::Register<MUI_InputText>("MUI_InputText");
  engine::Register<MUI_ScreenKeyboard>("MUI_ScreenKeyboard");
  engine::Register<MUI_Show_ScreenKeyboard>("MUI_Show_ScreenKeyboard");
  // The on-screen log of the developer scenes.
  engine::Register<DevConsole>("DevConsole");
}

// A static added to a toolkit class keeps its value across a reset unless it gets a line here or
// is covered by its class's ResetForTests.
void ResetToolkitState() {
  MUI_Input::ResetForTests();
  // Assigned directly, so it ends up null whatever the call before it leaves there.
  MUI_Input::activeScrollAt = nullptr;
  MUI_backButton::ResetForTests();
  MUI_ClippedScroll::ResetForTests();
  MUI_data::ResetForTests();
  // A static outlives the objects of a scene, so a pointer kept here could lead the next run to an
  // object of the last one. Assigning null only forgets the object.
  MUI_Sound::instance = nullptr;
  MUI_setup_LineBreak::dontRemoveLineBreaks = false;
  // Minus one cannot be a position in a zero-based list, whereas 0 would be its first entry.
  MUI_setup_Scaler::currTestResolutionsIndex = -1;
  MUI_setup_Scaler::currTestMobileDpi = false;
  // A program that installs this hook has to install it again after a reset.
  MUI_click_OpenUrl::configValue = nullptr;
  MUI_InputText::currentInputOwner = nullptr;
  MUI_InputText::translateText = nullptr;
  Platform::ResetForTests();
  DevConsole::instance = nullptr;
  DevConsole::startText.clear();
}
