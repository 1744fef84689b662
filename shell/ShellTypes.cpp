/*
 * Announces the shell's component classes to the engine and ties the shell to the toolkit below
 * it. RegisterShellTypes is the entry point: it registers the toolkit, hands over the reset
 * function, lists the classes one by one and finally connects the toolkit's hook. ResetShellState
 * is the counterpart for static data, which outlives scenes and would otherwise leak from one test
 * into the next. A new component with static state therefore needs a line in both functions.
 */
#include "shell/ShellTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/campaign/UpgradeSetup.h"
#include "shell/conditions/DestroyOnAmazon.h"
#include "shell/conditions/MobileOnly.h"
#include "shell/conditions/PlatformCondition.h"
#include "shell/conditions/RemoveWhenHasKey.h"
#include "shell/conditions/ShowGameCondition.h"
#include "shell/conditions/SteamManager.h"
#include "shell/config/GameConfig.h"
#include "shell/devtools/ConnectionTest.h"
#include "shell/devtools/TestingHelper.h"
#include "shell/music/MusicManager.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/settings/VolumeSetup.h"
#include "shell/settings/Window_KeyboardCustomization.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/ForceLanguage.h"
#include "shell/translation/Translate.h"
#include "shell/translation/TranslateUpdater.h"
#include "shell/translation/Trl.h"
#include "shell/translation/UpdateLanguageName.h"
#include "shell/widgets/AmbientLightChange.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/ButtonManager.h"
#include "shell/widgets/CarSetup.h"
#include "shell/widgets/ChangeParentPosition.h"
#include "shell/widgets/CheckTexts.h"
#include "shell/widgets/Delete_at_start.h"
#include "shell/widgets/DialogWindow.h"
#include "shell/widgets/GP.h"
#include "shell/widgets/HideRendererOnStart.h"
#include "shell/widgets/HideWhenObjectNotActive.h"
#include "shell/widgets/LookAtObject.h"
#include "shell/widgets/MoveMenuButtonToSide.h"
#include "shell/widgets/MoveTargetToMyPos.h"
#include "shell/widgets/ReduceTextSizeIn34.h"
#include "shell/widgets/SetupText.h"
#include "toolkit/MUI_click_OpenUrl.h"
#include "toolkit/ToolkitTypes.h"

void RegisterShellTypes() {
  RegisterToolkitTypes();
  // Only the function's address is passed on here; nothing is reset during registration.
  AddStateReset(&ResetShellState);
  // The registered name is a separate string, so renaming a class does not change the name it is
  // registered under. The two have to be kept in step by hand.
  engine::Register<SaveWrapper>("SaveWrapper");
  // The campaign's static state and formulas work without this entry; it is the mission map
  // component that needs it.
  engine::Register<MissionManager>("MissionManager");
  engine::Register<UpgradeSetup>("UpgradeSetup");
  engine::Register<UpgradeManager>("UpgradeManager");
  engine::Register<ShopManagerBase>("ShopManagerBase");
  engine::Register<Translate>("Translate");
  engine::Register<UpdateLanguageName>("UpdateLanguageName");
  engine::Register<ForceLanguage>("ForceLanguage");
  engine::Register<TranslateUpdater>("TranslateUpdater");
  engine::Register<Window_KeyboardCustomization>("Window_KeyboardCustomization");
  engine::Register<VolumeSetup>("VolumeSetup");
  engine::Register<MusicManager>("MusicManager");
  // The game's buttons, price labels, dialog and one-purpose scene helpers.
  engine::Register<Button>("Button");
  // The mission map holds a reference to this component and makes its mission buttons through it.
  engine::Register<ButtonManager>("ButtonManager");
  engine::Register<SetupText>("SetupText");
  engine::Register<DialogWindow>("DialogWindow");
  engine::Register<CheckTexts>("CheckTexts");
  engine::Register<Delete_at_start>("Delete_at_start");
  engine::Register<GP>("GP");
  engine::Register<HideRendererOnStart>("HideRendererOnStart");
  engine::Register<HideWhenObjectNotActive>("HideWhenObjectNotActive");
  engine::Register<MoveTargetToMyPos>("MoveTargetToMyPos");
  engine::Register<AmbientLightChange>("AmbientLightChange");
  engine::Register<CarSetup>("CarSetup");
  engine::Register<ChangeParentPosition>("ChangeParentPosition");
  engine::Register<LookAtObject>("LookAtObject");
  engine::Register<MoveMenuButtonToSide>("MoveMenuButtonToSide");
  engine::Register<ReduceTextSizeIn34>("ReduceTextSizeIn34");
  // Build and game conditions on scene objects.
  engine::Register<PlatformCondition>("PlatformCondition");
  engine::Register<MobileOnly>("MobileOnly");
  engine::Register<DestroyOnAmazon>("DestroyOnAmazon");
  engine::Register<RemoveWhenHasKey>("RemoveWhenHasKey");
  engine::Register<ShowGameCondition>("ShowGameCondition");
  engine::Register<SteamManager>("SteamManager");
  // Developer tools: only developer scenes carry them.
  engine::Register<TestingHelper>("TestingHelper");
  engine::Register<ConnectionTest>("ConnectionTest");
  ConnectToolkitToShell();
}

void ConnectToolkitToShell() {
  // The key is looked up whenever the hook is called, not when it is set, so a configuration value
  // that arrives later is still found. The lambda captures nothing and so depends on no object's
  // lifetime.
  MUI_click_OpenUrl::configValue = [](const std::string& key) {
    return GameConfig::GetConfigValue(key);
  };
}

// Classes with a ResetForTests of their own are reset through it, and the remaining statics are
// set directly. The toolkit hook set by ConnectToolkitToShell is not touched here.
void ResetShellState() {
  SaveWrapper::ResetForTests();
  SaveLoad::ResetForTests();
  GameConfig::ResetForTests();
  Trl::ResetForTests();
  KeyboardShortcuts::ResetForTests();
  Window_KeyboardCustomization::openingFromShortcut = false;
  // This also clears the two hooks that the battle sets on MissionManager. Until they are set
  // again, LastWave returns false and no mission start is reported.
  MissionManager::ResetForTests();
  UpgradeManager::ResetForTests();
  ShopManagerBase::ResetForTests();
  Button::ResetForTests();
  SetupText::ResetForTests();
  MusicManager::ResetForTests();
  // Both statics go back together, so the list of versions and the flag for this run cannot
  // contradict each other.
  TranslateUpdater::versions.clear();
  TranslateUpdater::ranThisRun = false;
  // Drops the pointer so that it cannot lead to an object of an earlier scene.
  TestingHelper::instance = nullptr;
  TestingHelper::screenNum = 0;
}
