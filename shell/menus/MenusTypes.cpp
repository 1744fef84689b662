#include "shell/menus/MenusTypes.h"

#include "battle/BattleTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "shell/menus/ExtrasScreen.h"
#include "shell/menus/FPSSetup.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/MenuZoomAndDrag.h"
#include "shell/menus/WindowSettingsResolution.h"

void RegisterMenusTypes() {
  RegisterBattleTypes();
  AddStateReset(&ResetMenusState);
  // The main menu, its extras and camera, and the settings panel's PC display and frame rate.
  engine::Register<MainMenu>("MainMenu");
  engine::Register<ExtrasScreen>("ExtrasScreen");
  engine::Register<MenuZoomAndDrag>("MenuZoomAndDrag");
  engine::Register<FPSSetup>("FPSSetup");
  engine::Register<WindowSettingsResolution>("WindowSettingsResolution");
}

void ResetMenusState() {
  MainMenu::instance = nullptr;
  FPSSetup::ResetForTests();
}
