/*
 * Binds each menu component class to the name it is registered under, after the battle layer has
 * registered its own types. It also hands ResetMenusState to the common reset list, so the menus'
 * static state is cleared together with that of the other layers. The registrations are grouped by
 * the screen they serve.
 */
#include "shell/menus/MenusTypes.h"

#include "battle/BattleTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "shell/menus/Arrow.h"
#include "shell/menus/BackButton.h"
#include "shell/menus/CashInShop.h"
#include "shell/menus/DifficultyLevelMapDescription.h"
#include "shell/menus/Exitting.h"
#include "shell/menus/ExtrasScreen.h"
#include "shell/menus/FPSSetup.h"
#include "shell/menus/FadeInOut.h"
#include "shell/menus/Loading.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuMapColor.h"
#include "shell/menus/MenuMissions.h"
#include "shell/menus/MenuZoomAndDrag.h"
#include "shell/menus/ModeStats.h"
#include "shell/menus/SaveQuestionScene.h"
#include "shell/menus/StartApplication.h"
#include "shell/menus/UpgradeStats.h"
#include "shell/menus/WindowSettingsResolution.h"
#include "shell/menus/starter.h"

void RegisterMenusTypes() {
  RegisterBattleTypes();
  // This passes the function's address; nothing is reset at this point.
  AddStateReset(&ResetMenusState);
  // The main menu, its extras and camera, and the settings panel's PC display and frame rate.
  engine::Register<MainMenu>("MainMenu");
  engine::Register<ExtrasScreen>("ExtrasScreen");
  engine::Register<MenuZoomAndDrag>("MenuZoomAndDrag");
  engine::Register<FPSSetup>("FPSSetup");
  engine::Register<WindowSettingsResolution>("WindowSettingsResolution");
  // Start-up, the loading scene and the fades.
  engine::Register<StartApplication>("StartApplication");
  engine::Register<Loading>("Loading");
  // The names repeat the class names letter for letter, including the lower case here and the
  // spelling of the next one.
  engine::Register<starter>("starter");
  engine::Register<Exitting>("Exitting");
  engine::Register<BackButton>("BackButton");
  engine::Register<FadeInOut>("FadeInOut");
  // The mission map.
  engine::Register<MenuMissions>("MenuMissions");
  engine::Register<Arrow>("Arrow");
  engine::Register<DifficultyLevelMapDescription>("DifficultyLevelMapDescription");
  engine::Register<MenuMapColor>("MenuMapColor");
  engine::Register<ModeStats>("ModeStats");
  // The upgrade screens and the shop.
  engine::Register<Menu>("Menu");
  engine::Register<UpgradeStats>("UpgradeStats");
  engine::Register<SaveQuestionScene>("SaveQuestionScene");
  engine::Register<CashInShop>("CashInShop");
}

// Covers what outlives a scene: the static reference to the main menu and FPSSetup's own statics.
// MainMenu's `loading` is a field of the object, so a new menu starts with it false. A new static
// in a menu class needs its reset here.
void ResetMenusState() {
  MainMenu::instance = nullptr;
  FPSSetup::ResetForTests();
}
