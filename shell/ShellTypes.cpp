#include "shell/ShellTypes.h"

#include "engine/core/Reflection.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/campaign/UpgradeSetup.h"
#include "shell/config/GameConfig.h"
#include "shell/settings/Window_KeyboardCustomization.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/ForceLanguage.h"
#include "shell/translation/Translate.h"
#include "shell/translation/UpdateLanguageName.h"
#include "toolkit/MUI_click_OpenUrl.h"

void RegisterShellTypes() {
  engine::Register<SaveWrapper>("SaveWrapper");
  engine::Register<MissionManager>("MissionManager");
  engine::Register<UpgradeSetup>("UpgradeSetup");
  engine::Register<UpgradeManager>("UpgradeManager");
  engine::Register<Translate>("Translate");
  engine::Register<UpdateLanguageName>("UpdateLanguageName");
  engine::Register<ForceLanguage>("ForceLanguage");
  engine::Register<Window_KeyboardCustomization>("Window_KeyboardCustomization");
}

void ConnectToolkitToShell() {
  MUI_click_OpenUrl::configValue = [](const std::string& key) {
    return GameConfig::GetConfigValue(key);
  };
}
