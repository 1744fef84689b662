/*
 * Makes the cloud save's classes known to the engine by name and joins the cloud session and game
 * interface to the shell and toolkit. RegisterCloudSaveTypes is the entry point: it registers the
 * shell's types, lists the reset, installs both hooks and then registers the classes with their
 * bases. The hooks capture nothing and look up the session or the live game interface at each
 * call, so they follow a login, a logout or a new interface without being installed again.
 * ResetCloudSaveState clears the state behind them and leaves the hooks themselves in place.
 */
#include "cloudsave/CloudSaveTypes.h"

#include "cloudsave/CloudSave_AdjustIconToText.h"
#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_Controller.h"
#include "cloudsave/CloudSave_Game.h"
#include "cloudsave/CloudSave_HideShow.h"
#include "cloudsave/CloudSave_InfoMessage.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_ChangePassword.h"
#include "cloudsave/CloudSave_ServerCoroutine_DeleteAccount.h"
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "cloudsave/CloudSave_ServerCoroutine_OpenSSLSession.h"
#include "cloudsave/CloudSave_ServerCoroutine_SendResetPassword.h"
#include "cloudsave/CloudSave_ServerCoroutine_SetNewsletter.h"
#include "cloudsave/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_setup_LineBreak.h"
#include "cloudsave/ImportExport.h"
#include "cloudsave/Leaderboards.h"
#include "cloudsave/ServerWWW.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "shell/ShellTypes.h"
#include "shell/campaign/SaveLoad.h"
#include "toolkit/MUI_InputText.h"

void RegisterCloudSaveTypes() {
  using namespace engine;
  RegisterShellTypes();
  AddStateReset(&ResetCloudSaveState);
  ConnectCloudSaveToShell();
  ConnectCloudSaveToToolkit();
  Register<CloudSave_GameInterface>("CloudSave_GameInterface");
  // The second template argument names the base class. A base that is itself in this list stands
  // above the classes derived from it; keep that order when adding one.
  Register<CloudSave_Game, CloudSave_GameInterface>("CloudSave_Game");
  Register<CloudSave_Controller>("CloudSave_Controller");
  Register<CloudSave_InfoMessage>("CloudSave_InfoMessage");
  // Its base comes from the toolkit and is not registered in this list.
  Register<CloudSave_setup_LineBreak, MUI_setup_LineBreak>("CloudSave_setup_LineBreak");
  Register<CloudSave_Checkbox>("CloudSave_Checkbox");
  Register<CloudSave_AdjustIconToText>("CloudSave_AdjustIconToText");
  Register<CloudSave_HideShow>("CloudSave_HideShow");
  Register<CloudSave_Screen>("CloudSave_Screen");
  // The screens below take this class as their base, so they reach CloudSave_Screen through two
  // steps.
  Register<CloudSave_ShownScreen, CloudSave_Screen>("CloudSave_ShownScreen");
  Register<CloudSave_Screen_CloudInfo, CloudSave_ShownScreen>("CloudSave_Screen_CloudInfo");
  Register<CloudSave_Screen_Login, CloudSave_ShownScreen>("CloudSave_Screen_Login");
  Register<CloudSave_Screen_Menu, CloudSave_ShownScreen>("CloudSave_Screen_Menu");
  Register<CloudSave_Screen_ChangePassword, CloudSave_ShownScreen>(
      "CloudSave_Screen_ChangePassword");
  Register<CloudSave_Screen_ResetPassword, CloudSave_ShownScreen>("CloudSave_Screen_ResetPassword");
  Register<CloudSave_Screen_Message, CloudSave_ShownScreen>("CloudSave_Screen_Message");
  Register<CloudSave_Screen_Settings, CloudSave_ShownScreen>("CloudSave_Screen_Settings");
  Register<CloudSave_Screen_DeleteAccount, CloudSave_ShownScreen>("CloudSave_Screen_DeleteAccount");
  Register<CloudSave_Screen_TermsOfUse, CloudSave_ShownScreen>("CloudSave_Screen_TermsOfUse");
  Register<ServerWWW>("ServerWWW");
  Register<ImportExport>("ImportExport");
  Register<Leaderboards>("Leaderboards");
  Register<CloudSave_ServerCoroutine>("CloudSave_ServerCoroutine");
  Register<CloudSave_ServerCoroutine_ChangePassword, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_ChangePassword");
  Register<CloudSave_ServerCoroutine_LoadGameSave, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_LoadGameSave");
  Register<CloudSave_ServerCoroutine_Login, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_Login");
  Register<CloudSave_ServerCoroutine_OpenSSLSession, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_OpenSSLSession");
  Register<CloudSave_ServerCoroutine_SendResetPassword, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_SendResetPassword");
  Register<CloudSave_ServerCoroutine_StoreGameSave, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_StoreGameSave");
  Register<CloudSave_ServerCoroutine_SetNewsletter, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_SetNewsletter");
  Register<CloudSave_ServerCoroutine_DeleteAccount, CloudSave_ServerCoroutine>(
      "CloudSave_ServerCoroutine_DeleteAccount");
}

void ConnectCloudSaveToShell() {
  SaveLoad::loggedAccountId = [] {
    // The session's id is passed on only while it is logged in; otherwise the shell gets 0, which
    // therefore stands for "no account".
    return CloudSave_UserSession::IsLoggedIn() ? CloudSave_UserSession::logged_account_id : 0u;
  };
}

void ConnectCloudSaveToToolkit() {
  MUI_InputText::translateText = [](const std::string& key) {
    // Without a live game interface the toolkit gets an empty string, not the key.
    auto* gi = CloudSave_GameInterface::instance.Get();
    return gi ? gi->TranslateText(key) : std::string();
  };
}

void ResetCloudSaveState() {
  // Puts back the server address, client key and salt, which tests may have replaced.
  CloudSave_Config::ResetState();
  CloudSave_Debug::debugLog = false;
  CloudSave_UserSession::ResetState();
  // Also clears the current screen host and the clock override, and makes the next start count as
  // the first run.
  CloudSave_Controller::ResetState();
  // Until a new interface takes this place, the toolkit's translation hook returns empty strings.
  CloudSave_GameInterface::instance = nullptr;
  CloudSave_ServerCoroutine_Login::firstLogin = true;
}
