#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "cloudsave/CloudSave_CoroutineCallback.h"
#include "cloudsave/CloudSave_ScreenHost.h"
#include "cloudsave/CloudSave_Screen_ChangePassword.h"
#include "cloudsave/CloudSave_Screen_CloudInfo.h"
#include "cloudsave/CloudSave_Screen_DeleteAccount.h"
#include "cloudsave/CloudSave_Screen_Login.h"
#include "cloudsave/CloudSave_Screen_Menu.h"
#include "cloudsave/CloudSave_Screen_Message.h"
#include "cloudsave/CloudSave_Screen_ResetPassword.h"
#include "cloudsave/CloudSave_Screen_Settings.h"
#include "cloudsave/CloudSave_Screen_TermsOfUse.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "cloudsave/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "cloudsave/CloudSave_StoreLogin.h"
#include "engine/core/Component.h"

// The one long-lived object of the cloud save: decides which cloud screen opens, logs in
// in the background with the stored login, keeps the cloud copy in step after each scene
// load, cuts background requests that take too long and switches between the screens.
class CloudSave_Controller : public engine::Component,
                             public CloudSave_CoroutineCallback,
                             public CloudSave_ScreenHost {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr const char* prefsKeyEmail = CloudSave_StoreLogin::emailKey;
  static constexpr const char* prefsKeyPassword = CloudSave_StoreLogin::passwordKey;
  static constexpr const char* prefsKeyNoAutologinNextTime = "CloudSave_noAutoLoginNextTime";
  static constexpr const char* prefsKeyFirstTime = "CloudSave_FirstTime";
  static constexpr const char* prefsKeyInfoScreenCount = "CloudInfoScreenCount";

  static inline engine::Ref<CloudSave_Controller> instance;
  static inline bool firstRun = true;
  // The game restarted for a monitor switch: the main menu opens the PC settings.
  static inline bool openSettingsOnMenu = false;
  // The local wall clock (tests set their own).
  static inline std::function<Clock::time_point()> wallClock;

  engine::Ref<CloudSave_Screen_CloudInfo> cloudInfoScreen, cloudInfoScreenLogin;
  engine::Ref<CloudSave_Screen_Login> loginScreen, autoLoginScreen;
  engine::Ref<CloudSave_Screen_Menu> menuScreen;
  engine::Ref<CloudSave_Screen_ChangePassword> changePasswordScreen;
  engine::Ref<CloudSave_Screen_ResetPassword> resetPasswordScreen;
  engine::Ref<CloudSave_Screen_Message> messageScreen;
  engine::Ref<CloudSave_Screen_Settings> settingsScreen;
  engine::Ref<CloudSave_Screen_DeleteAccount> deleteAccountScreen;
  engine::Ref<CloudSave_Screen_TermsOfUse> termsOfUseScreen;

  engine::Ref<CloudSave_ServerCoroutine_Login> backgroundLoginCoroutine;
  float backgroundLoginStartTime = 0;
  engine::Ref<CloudSave_ServerCoroutine_StoreGameSave> backgroundStoreCoroutine;
  float backgroundStoreStartTime = 0;
  bool destroyingUnwantedThis = false;
  bool startFirtScreen = false;
  bool manualFirstLoginScreen = false;
  bool showConflictMessageAfterLoadLevel = false;
  engine::Ref<CloudSave_Screen> currentScreen;
  engine::Ref<engine::GameObject> statusLineObject;
  Clock::time_point lastStoreTime{};
  bool lastStoreTimeValid = false;
  // The cloud save arrived damaged: until a readable copy is known, nothing is uploaded
  // over it in the background.
  bool cloudSaveUnreadable = false;

  // The live controller; makes one (without screens) when there is none.
  static CloudSave_Controller* Instance();
  static void ResetLastSendTime();
  static bool WillOpenCloudStorageScene();

  bool IsLoggingIn() const { return static_cast<bool>(backgroundLoginCoroutine); }
  void ShowScreen(CloudSave_Screen* screen) override;
  CloudSave_Screen_Login* GetLoginScreen() override { return loginScreen.Get(); }
  void OnReceivedCloudSave(CloudSave_Screen* onScreen, const std::string& cloudSave,
                           bool compareAndImport) override;
  void OnSendSaveToCloud(CloudSave_Screen* onScreen, const std::string& localSave) override;
  void TrySendChangedLocalSave();
  void TrySendDeletedSave();
  void SetLastStoreTime() override;
  void ShowMessageScreen(const std::string& text, bool warning, CloudSave_Screen* backToScreen,
                         std::function<void(bool)> resultCallback) override;
  void ShowTermsOfUseScreen(const std::string& email, const std::string& password,
                            bool newsletter) override;
  void ShowLoginScreen(bool autoLogin, bool manualFirstLogin);
  void OnSelectScreen_ShowLogin(bool showRegister) override;

  void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;
  void InfoMessage(const std::string& strMsg, bool warning) override;
  void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;

  void On_CloudInfo_Yes() override;
  void On_CloudInfo_CloseToLogin() { On_CloudInfo_Yes(); }
  void On_CloudInfo_No() override;
  void On_CloudInfo_Back() { On_CloudInfo_No(); }
  void On_LoginScreen_Back() override;
  void On_LoginScreen_ShowInfo() override;
  void On_LoginScreen_FailedAutoLogin() override;
  void On_LoginScreen_LoggedIn() override;
  void On_LoginScreen_ResetPassword() override;
  void On_MenuScreen_Back() override;
  void On_MenuScreen_Settings() override;
  void On_MenuScreen_SetPassword() override;
  void On_MenuScreen_Logout() override;
  void On_ChangePasswordScreen_Back() override;
  void On_ResetPasswordScreen_Back(bool backToSettings) override;
  void On_MessageScreen_Closed(CloudSave_Screen* backToScreen,
                               const std::function<void(bool)>& resultCallback,
                               bool result) override;
  void On_SettingsScreen_Back() override;
  void On_SettingsScreen_ChangePassword() override;
  void On_SettingsScreen_ResetPassword() override;
  void On_SettingsScreen_DeleteAccount() override;
  void On_DeleteAccountScreen_Back() override;
  void On_DeleteAccountScreen_Deleted() override;
  void On_TermsOfUseScreen_No() override;
  void On_TermsOfUseScreen_Completed() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<CloudSave_Controller>& t);

  // A new process's controller statics.
  static void ResetState();

 private:
  static Clock::time_point Now();
  // Whether today is the first day of play; stores the first start when none is stored.
  static bool IsFirstDayOfPlay(bool storeWhenMissing);
  void StartFirstScreen();
  void OnSceneLoaded();
  void DeactivateAllScreens();
  void BackToMainMenu();
  void SetStatusText(const std::string& text);
  void SetInfoText(const std::string& firstKey, const std::string& shown);
  void StartBackgroundLogin(const std::string& email, const std::string& password);
  void StartBackgroundStore(const std::string& save);

  int sceneLoadedToken_ = 0;
  bool madeByInstance_ = false;
  static inline bool creatingOnDemand_ =
      false;  // made by Instance() without a scene: no screen decision
};
