/*
 * Interface through which the cloud screens hand control back: a screen reports a click or a
 * finished request, and the implementer decides what is shown next. The shared static pointer is
 * the way in; screens fetch it through Host() at each use and skip the call when it is null. Calls
 * that open a screen carry the data it needs, and a question carries a callback for its answer.
 * The screen classes are only forward declared here, because CloudSave_Screen.h includes this
 * header and the reverse include would make a cycle.
 */
#pragma once
#include <functional>
#include <string>

class CloudSave_Screen;
class CloudSave_Screen_Login;

// What the cloud screens ask of the one who shows them (the cloud controller), so that a
// screen reaches it without knowing the controller's class.
class CloudSave_ScreenHost {
 public:
  // Leaves `current` untouched, so whoever sets that pointer must also reset it before the host
  // goes away.
  virtual ~CloudSave_ScreenHost() = default;
  // The live host, or none.
  static inline CloudSave_ScreenHost* current = nullptr;

  virtual void ShowScreen(CloudSave_Screen* screen) = 0;
  virtual CloudSave_Screen_Login* GetLoginScreen() = 0;
  // The screen to go back to may be null: the login screen passes null when its callback picks the
  // next screen itself.
  virtual void ShowMessageScreen(const std::string& text, bool warning,
                                 CloudSave_Screen* backToScreen,
                                 std::function<void(bool)> resultCallback) = 0;
  virtual void ShowTermsOfUseScreen(const std::string& email, const std::string& password,
                                    bool newsletter) = 0;
  virtual void OnSelectScreen_ShowLogin(bool showRegister) = 0;
  // An empty save is a valid argument; the login screen passes compareAndImport as false when it
  // still has to ask about another account's local progress.
  virtual void OnReceivedCloudSave(CloudSave_Screen* onScreen, const std::string& cloudSave,
                                   bool compareAndImport) = 0;
  virtual void OnSendSaveToCloud(CloudSave_Screen* onScreen, const std::string& localSave) = 0;
  virtual void SetLastStoreTime() = 0;

  virtual void On_CloudInfo_Yes() = 0;
  virtual void On_CloudInfo_No() = 0;
  virtual void On_LoginScreen_Back() = 0;
  virtual void On_LoginScreen_ShowInfo() = 0;
  virtual void On_LoginScreen_FailedAutoLogin() = 0;
  virtual void On_LoginScreen_LoggedIn() = 0;
  virtual void On_LoginScreen_ResetPassword() = 0;
  virtual void On_MenuScreen_Back() = 0;
  virtual void On_MenuScreen_Settings() = 0;
  virtual void On_MenuScreen_SetPassword() = 0;
  virtual void On_MenuScreen_Logout() = 0;
  virtual void On_ChangePasswordScreen_Back() = 0;
  virtual void On_ResetPasswordScreen_Back(bool backToSettings) = 0;
  virtual void On_MessageScreen_Closed(CloudSave_Screen* backToScreen,
                                       const std::function<void(bool)>& resultCallback,
                                       bool result) = 0;
  virtual void On_SettingsScreen_Back() = 0;
  virtual void On_SettingsScreen_ChangePassword() = 0;
  virtual void On_SettingsScreen_ResetPassword() = 0;
  virtual void On_SettingsScreen_DeleteAccount() = 0;
  virtual void On_DeleteAccountScreen_Back() = 0;
  virtual void On_DeleteAccountScreen_Deleted() = 0;
  virtual void On_TermsOfUseScreen_No() = 0;
  virtual void On_TermsOfUseScreen_Completed() = 0;
};
