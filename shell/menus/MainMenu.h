#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GameConditionResult;

// The main menu's controller: its buttons call these operations by name. A navigation
// fades the screen out and opens its scene; the first one accepted wins (`loading` is
// never cleared), and the ones that touch the progress wait while the cloud save logs in
// in the background.
class MainMenu : public engine::Component {
 public:
  static inline engine::Ref<MainMenu> instance;
  engine::Ref<engine::GameObject> mainScreen;
  engine::Ref<engine::GameObject> cloudLoggedOn, cloudLoggedOff;  // optional
  engine::Ref<engine::GameObject> settingsPanel;  // opened after a restart for the PC settings
  bool lastCloudLogged = false;
  bool loading = false;

  // Navigation (the mode is 0-4).
  void StartGame(int mode);
  void Upgrades(int mode);
  void Shop();
  void StartGetMoney();
  void LoadSetLanguage();
  void Cloud();
  void Exit();
  void StartMainMenu();
  void StartSettings();
  void Leaderboards();

  // The language buttons: 0 English, 1-8 the other languages, anything else English.
  void SetLanguage(int i);
  void SaveSettings();
  void EditAdsConsentWindow();
  void OpenPrivacyPage();
  static void OpenBookLink();
  void OnClickShowSteamApp();

  void GameCondition_CanShowSteamAppButton(GameConditionResult* r);
  void GameCondition_CanShowHelpOnSteamButton(GameConditionResult* r);
  void GameCondition_CanShowEditAdsConsentWindow(GameConditionResult* r);

  static bool IsMainScreenDisplayed();
  // "SteamAppId" when stored and above 0, else 0.
  static int SteamAppId();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<MainMenu>& t);

 private:
  // The checks every navigation makes first; true when it may go on (and is now loading).
  bool BeginNavigation(bool waitsForLogin);
  void Open(const char* scene);
  engine::Task FadeAndOpen(std::string scene);
  engine::Task FadeAndQuit();
  void ShowCloudState();
};
