/*
 * Runs the cloud save's flow: it picks the screen shown on entry, switches screens on their
 * events, logs in and uploads in the background, and reconciles the cloud copy with the local
 * progress. One controller lives across scenes; a later one hands it its screens in Awake and goes
 * away. A background request is held by a reference and a start time, and ends in OnEndCoroutine
 * or by the timeout in Update. CloudSave_UserSession holds the last known cloud save, against
 * which uploads are judged, and CloudSave_StoreLogin the stored login.
 */
#include "cloudsave/CloudSave_Controller.h"

#include <cstdio>
#include <ctime>

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_StoreLogin.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using S = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

namespace {
CloudSave_GameInterface* Game() { return CloudSave_GameInterface::instance.Get(); }

// Ends a background request, if one runs, and forgets it.
template <class Request>
void EndBackground(Ref<Request>& request, float& startTime) {
  // OnEndCoroutine passes the request that has just finished as well, so its results have to be
  // read before this call.
  if (Request* r = request.Get()) r->Destroy();
  request = nullptr;
  startTime = 0;
}

// An empty export is logged but still returned; the caller decides what to do with it.
std::string ExportLocal(CloudSave_GameInterface* gi) {
  std::string local = gi ? gi->ExportGameSave() : std::string();
  if (local.empty()) Log::Info("CloudSave ExportGameSave cannot be empty");
  return local;
}

// The sortable local form "s": 2024-05-01T13:45:07.
std::string FormatLocal(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

bool ParseLocal(const std::string& text, std::tm& tm) {
  int y, mo, d, h, mi, s;
  char tail;
  // The seventh conversion catches trailing text: "2024-05-01T13:45:07" converts six items and
  // passes, while the same text with a "Z" behind it converts seven and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  // Second 60 is let through for a leap second. The day is not checked against the month's length.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 ||
      s < 0)
    return false;
  tm = {};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // The text holds no offset, so -1 leaves it to mktime to work out whether daylight saving time
  // applied.
  tm.tm_isdst = -1;
  return true;
}

// Both values must be non-empty. A key that exists with an empty value does not count here, unlike
// in the HasKey tests on the email below.
bool StoredCredentials() {
  return !Store::GetString(CloudSave_Controller::prefsKeyEmail).empty() &&
         !Store::GetString(CloudSave_Controller::prefsKeyPassword).empty();
}
}  // namespace

// wallClock, when set, replaces the system clock for the first-day test and for the delay between
// uploads.
CloudSave_Controller::Clock::time_point CloudSave_Controller::Now() {
  return wallClock ? wallClock() : Clock::now();
}

CloudSave_Controller* CloudSave_Controller::Instance() {
  if (CloudSave_Controller* c = instance.Get()) return c;
  GameObject* obj = CreateGameObject("CloudSave_Controller");
  // Awake runs inside AddComponent: it must already know that it has no scene to decide on.
  creatingOnDemand_ = true;
  obj->AddComponent<CloudSave_Controller>();
  // Awake has already copied the flag to madeByInstance_, so clearing it affects only controllers
  // made later.
  creatingOnDemand_ = false;
  return instance.Get();
}

// Without a valid last time, the next TrySendChangedLocalSave skips its delay check. No controller
// is created just for this.
void CloudSave_Controller::ResetLastSendTime() {
  if (CloudSave_Controller* c = instance.Get()) c->lastStoreTimeValid = false;
}

// Applies the stored-login and first-day tests of StartFirstScreen without side effects: passing
// false keeps the question from recording a first day. On the first day the answer is yes only if
// an email key exists.
bool CloudSave_Controller::WillOpenCloudStorageScene() {
  if (StoredCredentials()) return false;
  if (IsFirstDayOfPlay(false)) return Store::HasKey(prefsKeyEmail);
  return true;
}

// True while the first recorded start is less than 24 hours ago and on the same day of the month.
// A first start at 23:50 on 1 May no longer counts at 00:10 on 2 May, as the day differs; the
// 24-hour limit rules out 1 June, where the day number matches again. With nothing recorded it is
// the first day, and the time is written only if storeWhenMissing is set.
bool CloudSave_Controller::IsFirstDayOfPlay(bool storeWhenMissing) {
  std::time_t now = Clock::to_time_t(Now());
  std::string stored = Store::HasKey(prefsKeyFirstTime) ? Store::GetString(prefsKeyFirstTime) : "";
  if (stored.empty()) {
    if (storeWhenMissing) {
      Store::SetString(prefsKeyFirstTime, FormatLocal(now));
      Store::Save();
    }
    return true;
  }
  std::tm then{};
  if (!ParseLocal(stored, then)) return false;  // unreadable: not the first day
  // Taken before mktime, which may normalise the fields of the structure it is given.
  int thenDay = then.tm_mday;
  std::time_t t = std::mktime(&then);
  std::tm today{};
  localtime_r(&now, &today);
  return std::difftime(now, t) < 24 * 3600.0 && thenDay == today.tm_mday;
}

void CloudSave_Controller::Awake() {
  madeByInstance_ = creatingOnDemand_;
  // Subscribed before it is known whether this controller stays; OnSceneLoaded ignores the call on
  // one that does not, and OnDestroy removes the token in both cases.
  sceneLoadedToken_ = SceneManager::AddSceneLoaded([this](const std::string&) { OnSceneLoaded(); });
  CloudSave_Controller* live = instance.Get();
  if (!live) {
    instance = this;
    CloudSave_ScreenHost::current = this;
    DontDestroyOnLoad(gameObject());
    StartFirstScreen();
    return;
  }
  if (live == this) return;
  // The live controller came from an earlier scene or was made on demand, so it takes over the
  // screens of the scene just loaded. A new screen field has to be copied here too.
  live->cloudInfoScreen = cloudInfoScreen;
  live->cloudInfoScreenLogin = cloudInfoScreenLogin;
  live->loginScreen = loginScreen;
  live->autoLoginScreen = autoLoginScreen;
  live->menuScreen = menuScreen;
  live->changePasswordScreen = changePasswordScreen;
  live->resetPasswordScreen = resetPasswordScreen;
  live->messageScreen = messageScreen;
  live->settingsScreen = settingsScreen;
  live->deleteAccountScreen = deleteAccountScreen;
  live->termsOfUseScreen = termsOfUseScreen;
  // Only a request: the live controller picks the first screen in its next Update.
  live->startFirtScreen = true;
  // Keeps Update and OnSceneLoaded from acting on this copy, should either still run before it is
  // gone.
  destroyingUnwantedThis = true;
  Destroy(gameObject());
}

void CloudSave_Controller::OnDestroy() {
  SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
  // A surplus controller being destroyed must not clear the references to the live one.
  if (instance.Get() == this) instance = nullptr;
  if (CloudSave_ScreenHost::current == this) CloudSave_ScreenHost::current = nullptr;
}

void CloudSave_Controller::DeactivateAllScreens() {
  CloudSave_Screen* screens[] = {
      cloudInfoScreen.Get(),     cloudInfoScreenLogin.Get(), loginScreen.Get(),
      autoLoginScreen.Get(),     menuScreen.Get(),           changePasswordScreen.Get(),
      resetPasswordScreen.Get(), messageScreen.Get(),        settingsScreen.Get(),
      deleteAccountScreen.Get(), termsOfUseScreen.Get()};
  // Covers the screens whether or not they were shown; references that are not set are skipped.
  for (CloudSave_Screen* s : screens)
    if (s) s->DeactivateScreen();
  currentScreen = nullptr;
}

void CloudSave_Controller::BackToMainMenu() {
  if (CloudSave_GameInterface* gi = Game()) gi->BackToMainMenuScene();
}

void CloudSave_Controller::StartBackgroundLogin(const std::string& email,
                                                const std::string& password) {
  std::string local = ExportLocal(Game());
  auto* request = static_cast<CloudSave_ServerCoroutine_Login*>(CloudSave_ServerCoroutine::Create(
      CloudSave_ServerCoroutine::CoroutineType::Login, this, true));
  request->InitParams(false, email, password, false, local);
  // Set before Run starts, because OnEndCoroutine recognises a background request only by
  // comparing it with this reference.
  backgroundLoginCoroutine = request;
  backgroundLoginStartTime = Time::time();
  StartCoroutine(request->Run());
}

// Decides where an entry into the cloud scene leads. The first run of the process may go straight
// to the main menu: on the first day without an email key, with a stored login (which then runs in
// the background), or when the PC settings were asked for. Otherwise the session, the stored login
// and the info screen counter choose a screen.
void CloudSave_Controller::StartFirstScreen() {
  // A controller made on demand has no screens and no scene to leave.
  if (madeByInstance_) return;
  // The login screen stands for the whole set: without it, the scene is treated as having no
  // screens.
  const bool haveScreens = static_cast<bool>(loginScreen);
  DeactivateAllScreens();
  const bool credentials = StoredCredentials();
  // Kept because firstRun is cleared just below, while the choice of screen still needs the old
  // value.
  const bool first = firstRun;
  if (firstRun) {
    firstRun = false;
    // A restart for a monitor switch asks once for the PC settings: the request is used up
    // here, so that later starts show the cloud screens again.
    const bool settingsRequested = PlayerPrefs::GetInt("OpenSettingsOnStart") > 0;
    if (PlayerPrefs::HasKey("OpenSettingsOnStart")) {
      PlayerPrefs::DeleteKey("OpenSettingsOnStart");
      PlayerPrefs::Save();
    }
    openSettingsOnMenu = settingsRequested;
    // IsFirstDayOfPlay stands on the left so that it runs, and records a missing first start, even
    // when an email key exists.
    if (IsFirstDayOfPlay(true) && !Store::HasKey(prefsKeyEmail)) {
      BackToMainMenu();
      return;
    }
    if (credentials) {
      // The login carries on after the scene is left, as the controller's object is kept across
      // scene loads.
      StartBackgroundLogin(Store::GetString(prefsKeyEmail), Store::GetString(prefsKeyPassword));
      BackToMainMenu();
      return;
    }
    if (settingsRequested) {
      BackToMainMenu();
      return;
    }
  }
  // A cloud scene without its screens goes straight on.
  if (!haveScreens) {
    BackToMainMenu();
    return;
  }
  if (CloudSave_GameInterface* gi = Game()) gi->OnShowCloudScreens();
  CloudSave_Screen* pick = nullptr;
  // An open session goes straight to the menu, unless each entry is set to log in to the server
  // again.
  if (S::IsLoggedIn() && !S::everyCloudEnterLoginsToServer) {
    pick = menuScreen.Get();
  } else if (credentials || S::IsLoggedIn()) {
    pick = autoLoginScreen.Get();
    manualFirstLoginScreen = false;
  } else {
    manualFirstLoginScreen = first;
    if (!first || Store::HasKey(prefsKeyEmail)) {
      pick = loginScreen.Get();
    } else if (Store::GetInt(prefsKeyInfoScreenCount) > 1) {
      // On_CloudInfo_No raises this counter. At 0 and 1 the info screen is shown; after the second
      // No it is 2, and a first run goes to the main menu instead.
      BackToMainMenu();
      return;
    } else {
      pick = cloudInfoScreen.Get();
    }
  }
  ShowScreen(pick);
}

void CloudSave_Controller::Update() {
  if (destroyingUnwantedThis) return;
  if (startFirtScreen) {
    // Cleared first, so that one request leads to one StartFirstScreen.
    startFirtScreen = false;
    StartFirstScreen();
  }
  // Set by OnReceivedCloudSave when a conflict turns up during the first manual login; the message
  // box then opens in the next Update.
  if (showConflictMessageAfterLoadLevel) {
    showConflictMessageAfterLoadLevel = false;
    if (CloudSave_GameInterface* gi = Game()) gi->ShowCloudSavesConflictMessageBox();
  }
  const float now = Time::time();
  if (auto* login = backgroundLoginCoroutine.Get();
      login && now > backgroundLoginStartTime + CloudSave_Config::backgroundLoginTimeout) {
    // A login begun at time 100 is ended by the first Update after 110. With the reference gone,
    // OnEndCoroutine would ignore a late end of the same request.
    EndBackground(backgroundLoginCoroutine, backgroundLoginStartTime);
    InfoMessage("tCloudErrorConnectionTimeout", true);
  }
  if (auto* store = backgroundStoreCoroutine.Get();
      store && now > backgroundStoreStartTime + CloudSave_Config::backgroundStoreTimeout) {
    EndBackground(backgroundStoreCoroutine, backgroundStoreStartTime);
    InfoMessage("tCloudErrorStoreTimeout", true);
  }
}

void CloudSave_Controller::OnSceneLoaded() {
  if (destroyingUnwantedThis || instance.Get() != this) return;
  CloudSave_GameInterface* gi = Game();
  if (!gi) return;
  // The status line is looked up anew for each loaded scene, and its text is written again from
  // the session's state.
  statusLineObject = gi->GetCloudStatusLineObject();
  if (S::IsLoggedIn())
    InfoMessage("tCloudLoggedAsInfo", S::logged_email, false);
  else
    InfoMessage("tCloudNotLoggedInInfo", false);
  if (gi->CanSendChangedLocalSaveInCurrentLevel()) TrySendChangedLocalSave();
}

void CloudSave_Controller::SetStatusText(const std::string& text) {
  GameObject* line = statusLineObject.Get();
  if (!line) return;
  if (auto* t = line->GetComponent<TextMesh>()) {
    t->text = text;
    line->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
}

void CloudSave_Controller::InfoMessage(const std::string& strMsg, bool) {
  SetInfoText(strMsg, CloudSave_Screen::TranslateTextWithErrorParse(strMsg));
}

void CloudSave_Controller::InfoMessage(const std::string& strMsg1, const std::string& strMsg2,
                                       bool) {
  // Only the first text is judged as a key. The second may be free text such as the account's
  // email, where the word "Error" would mean nothing.
  SetInfoText(strMsg1, CloudSave_Screen::TranslateTextWithErrorParse(strMsg1) + " " +
                           CloudSave_Screen::TranslateTextWithErrorParse(strMsg2));
}

// An error (its first key names one) stands behind the menu's message prefix.
void CloudSave_Controller::SetInfoText(const std::string& firstKey, const std::string& shown) {
  if (firstKey.find("Error") != std::string::npos)
    SetStatusText(CloudSave_Screen::TranslateText("tCloudMainMenuMessagePrefix") + " " + shown);
  else
    SetStatusText(shown);
}

// Uploads the local progress if it is ahead of the cloud. Nothing is sent while logged out, while
// a login screen exists (that is, in the cloud scene), or while the cloud copy is marked
// unreadable, so a damaged copy is not overwritten from here.
void CloudSave_Controller::TrySendChangedLocalSave() {
  if (!S::IsLoggedIn() || loginScreen || cloudSaveUnreadable) return;
  CloudSave_GameInterface* gi = Game();
  if (!gi) return;
  std::string local = ExportLocal(gi);
  // Equal, worse and conflicting progress stays local. If no cloud save has been received in this
  // session, there is nothing to compare with and the upload goes ahead.
  if (S::cloudSaveReceived &&
      gi->CompareSave(local, S::cloudSave) != CloudSave_GameInterface::CompareSaveResult::Better)
    return;
  if (lastStoreTimeValid) {
    // Counts in fractional minutes: with a minimum of 5, an upload 4.5 minutes after the last one
    // is skipped.
    std::chrono::duration<double, std::ratio<60>> since = Now() - lastStoreTime;
    if (since.count() < S::minimumDelayBetweenSavesInMinutes) return;
  }
  // Stamped when the upload starts, not when it succeeds, so a failed upload also holds back the
  // next one.
  Instance()->SetLastStoreTime();
  StartBackgroundStore(local);
}

// Sends at once, without the comparison and the delay check of TrySendChangedLocalSave, and leaves
// the last store time as it is.
void CloudSave_Controller::TrySendDeletedSave() {
  if (!S::IsLoggedIn()) return;
  std::string local = ExportLocal(Game());
  // An empty export goes out as a single space, so that the upload has some content.
  if (local.empty()) local = " ";
  StartBackgroundStore(local);
}

// One upload at a time: a newer save replaces the one on its way.
void CloudSave_Controller::StartBackgroundStore(const std::string& save) {
  if (auto* running = backgroundStoreCoroutine.Get()) running->Destroy();
  auto* request =
      static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(CloudSave_ServerCoroutine::Create(
          CloudSave_ServerCoroutine::CoroutineType::StoreGameSave, this, true));
  request->InitParams(save);
  backgroundStoreCoroutine = request;
  backgroundStoreStartTime = Time::time();
  StartCoroutine(request->Run());
}

void CloudSave_Controller::SetLastStoreTime() {
  lastStoreTime = Now();
  lastStoreTimeValid = true;
}

void CloudSave_Controller::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  // Needed before the comparisons: with no background request running, the references give null
  // too, and a null request would match them.
  if (!request) return;
  if (request == backgroundLoginCoroutine.Get()) {
    auto* login = backgroundLoginCoroutine.Get();
    if (login->GetResult()) {
      // StartFirstScreen began this login with the stored values, so the session takes them from
      // the same place.
      S::logged_email = Store::GetString(prefsKeyEmail);
      S::logged_password = Store::GetString(prefsKeyPassword);
      InfoMessage("tCloudLoggedAsInfo", S::logged_email, false);
      if (login->saveDamaged) {
        // Blocks TrySendChangedLocalSave until a readable cloud save arrives or an upload
        // succeeds. The message replaces the "logged in" text set just before.
        cloudSaveUnreadable = true;
        InfoMessage("tCloudErrorSaveDamaged", true);
      }
      // This may start an upload, which has its own reference and start time and is not touched by
      // ending the login below.
      if (login->GetLoadSaveResult()) OnReceivedCloudSave(nullptr, login->loadedSave, true);
    }
    EndBackground(backgroundLoginCoroutine, backgroundLoginStartTime);
  } else if (request == backgroundStoreCoroutine.Get()) {
    auto* store = backgroundStoreCoroutine.Get();
    if (store->GetResult()) {
      // Records the text that was sent, not a fresh export, as the progress may have moved on
      // since.
      OnSendSaveToCloud(nullptr, store->GetSavingGame());
      InfoMessage("tCloudLoggedAsInfo", S::logged_email, false);
    }
    EndBackground(backgroundStoreCoroutine, backgroundStoreStartTime);
  }
}

// Notes the received save as the known cloud copy and, if asked, settles it against the local
// progress: a better one is imported, a worse one leads to an upload, and a conflict is put to the
// player.
void CloudSave_Controller::OnReceivedCloudSave(CloudSave_Screen* onScreen,
                                               const std::string& cloudSave,
                                               bool compareAndImport) {
  S::cloudSave = cloudSave;
  S::cloudSaveReceived = true;
  cloudSaveUnreadable = false;
  // For the menu screen, only the copy is recorded, even if the caller asks for the comparison.
  if (!compareAndImport || (onScreen && onScreen == menuScreen.Get())) return;
  CloudSave_GameInterface* gi = Game();
  if (!gi) return;
  using R = CloudSave_GameInterface::CompareSaveResult;
  // The cloud save is the first argument here, so Better means the cloud is ahead.
  // TrySendChangedLocalSave passes the local save first, and there Better means the opposite.
  switch (gi->CompareSave(cloudSave, gi->ExportGameSave())) {
    case R::Conflict:
      // The same condition makes On_LoginScreen_LoggedIn leave for the main menu, so the message
      // box waits instead of opening over the login screen.
      if (onScreen && onScreen == loginScreen.Get() && manualFirstLoginScreen &&
          !Store::HasKey(prefsKeyNoAutologinNextTime))
        showConflictMessageAfterLoadLevel = true;
      else
        gi->ShowCloudSavesConflictMessageBox();
      break;
    case R::Worse:
      // The usual checks still apply; while the login screen exists, nothing is sent from here.
      TrySendChangedLocalSave();
      break;
    case R::Better:
      // A cloud save the game refuses leaves the local progress and the known copy alone;
      // the known copy keeps any upload from overwriting it.
      if (!gi->ImportGameSave(cloudSave)) {
        Log::Error("CloudSave: the cloud save could not be applied; the local progress is kept");
        InfoMessage("tCloudErrorSaveDamaged", true);
      }
      break;
    case R::Equal:
      break;
  }
}

// After a successful upload, the cloud holds this save: it becomes the copy that later changes are
// compared with, and a damaged one counts as replaced.
void CloudSave_Controller::OnSendSaveToCloud(CloudSave_Screen*, const std::string& localSave) {
  S::cloudSave = localSave;
  S::cloudSaveReceived = true;
  cloudSaveUnreadable = false;
}

void CloudSave_Controller::ShowScreen(CloudSave_Screen* screen) {
  if (CloudSave_Screen* shown = currentScreen.Get()) shown->DeactivateScreen();
  // Set before activation, so that a screen which opens another one while activating is found and
  // hidden by that nested call. A null screen just hides the current one.
  currentScreen = screen;
  if (screen) screen->ActivateScreen();
}

void CloudSave_Controller::ShowMessageScreen(const std::string& text, bool warning,
                                             CloudSave_Screen* backToScreen,
                                             std::function<void(bool)> resultCallback) {
  if (auto* m = messageScreen.Get())
    m->Init(text, true, warning, backToScreen, std::move(resultCallback));
  ShowScreen(messageScreen.Get());
}

void CloudSave_Controller::ShowTermsOfUseScreen(const std::string& email,
                                                const std::string& password, bool newsletter) {
  if (auto* t = termsOfUseScreen.Get()) t->Init(email, password, newsletter);
  ShowScreen(termsOfUseScreen.Get());
}

// manualFirstLoginScreen decides where a successful login leads: to the main menu when set,
// otherwise to the cloud menu.
void CloudSave_Controller::ShowLoginScreen(bool autoLogin, bool manualFirstLogin) {
  if (autoLogin) {
    manualFirstLoginScreen = false;
    ShowScreen(autoLoginScreen.Get());
  } else {
    manualFirstLoginScreen = manualFirstLogin;
    ShowScreen(loginScreen.Get());
  }
}

void CloudSave_Controller::OnSelectScreen_ShowLogin(bool showRegister) {
  ShowScreen(loginScreen.Get());
  if (auto* l = loginScreen.Get())
    l->SetMode(showRegister ? CloudSave_Screen_Login::Mode::Register
                            : CloudSave_Screen_Login::Mode::Login);
}

// Leaves manualFirstLoginScreen as it is, so a first-run player who logs in from here goes on to
// the main menu.
void CloudSave_Controller::On_CloudInfo_Yes() { ShowScreen(loginScreen.Get()); }

void CloudSave_Controller::On_CloudInfo_No() {
  Store::SetInt(prefsKeyInfoScreenCount, Store::GetInt(prefsKeyInfoScreenCount) + 1);
  manualFirstLoginScreen = false;
  BackToMainMenu();
}

void CloudSave_Controller::On_LoginScreen_Back() {
  manualFirstLoginScreen = false;
  BackToMainMenu();
}

void CloudSave_Controller::On_LoginScreen_ShowInfo() { ShowScreen(cloudInfoScreenLogin.Get()); }

// Carries the message of the failed automatic login over to the login screen. The text is read
// before the switch hides the automatic screen, and set once the login screen is active.
void CloudSave_Controller::On_LoginScreen_FailedAutoLogin() {
  std::string text;
  bool warning = false;
  if (auto* a = autoLoginScreen.Get())
    if (auto* info = a->infoMessage.Get()) {
      text = info->GetText();
      warning = info->IsWarning();
    }
  manualFirstLoginScreen = false;
  ShowScreen(loginScreen.Get());
  if (auto* l = loginScreen.Get()) l->SetInfoMessageText(text, warning);
}

// A first manual login continues to the main menu, while other logins, and the one following a
// logout, open the cloud menu. OnReceivedCloudSave tests the same flag and key, so it has to run
// before this call clears them for both to agree.
void CloudSave_Controller::On_LoginScreen_LoggedIn() {
  if (!manualFirstLoginScreen || Store::HasKey(prefsKeyNoAutologinNextTime)) {
    ShowScreen(menuScreen.Get());
  } else {
    manualFirstLoginScreen = false;
    BackToMainMenu();
  }
  // The mark left by a logout or an account deletion serves for one login only.
  Store::DeleteKey(prefsKeyNoAutologinNextTime);
}

void CloudSave_Controller::On_LoginScreen_ResetPassword() {
  if (auto* r = resetPasswordScreen.Get()) r->Init(false);
  ShowScreen(resetPasswordScreen.Get());
}

void CloudSave_Controller::On_MenuScreen_Back() { BackToMainMenu(); }
void CloudSave_Controller::On_MenuScreen_Settings() { ShowScreen(settingsScreen.Get()); }
void CloudSave_Controller::On_MenuScreen_SetPassword() { ShowScreen(changePasswordScreen.Get()); }

// Only the password is deleted. The email key stays, so a later first run without a password opens
// the login screen, not the info screen.
void CloudSave_Controller::On_MenuScreen_Logout() {
  Store::SetInt(prefsKeyNoAutologinNextTime, 1);
  S::clearUserAndSession();
  Store::DeleteKey(prefsKeyPassword);
  // At once: a crash now must not leave the password behind to log in again silently.
  Store::Save();
  manualFirstLoginScreen = false;
  ShowScreen(loginScreen.Get());
}

void CloudSave_Controller::On_ChangePasswordScreen_Back() { ShowScreen(settingsScreen.Get()); }

void CloudSave_Controller::On_ResetPasswordScreen_Back(bool backToSettings) {
  if (backToSettings)
    ShowScreen(settingsScreen.Get());
  else
    ShowScreen(loginScreen.Get());
}

void CloudSave_Controller::On_MessageScreen_Closed(CloudSave_Screen* backToScreen,
                                                   const std::function<void(bool)>& resultCallback,
                                                   bool result) {
  // The screen is switched first, so a callback that opens another screen has the last word.
  ShowScreen(backToScreen);
  if (resultCallback) resultCallback(result);
}

void CloudSave_Controller::On_SettingsScreen_Back() { ShowScreen(menuScreen.Get()); }
void CloudSave_Controller::On_SettingsScreen_ChangePassword() {
  ShowScreen(changePasswordScreen.Get());
}
void CloudSave_Controller::On_SettingsScreen_ResetPassword() {
  if (auto* r = resetPasswordScreen.Get()) r->Init(true);
  ShowScreen(resetPasswordScreen.Get());
}
void CloudSave_Controller::On_SettingsScreen_DeleteAccount() {
  ShowScreen(deleteAccountScreen.Get());
}
void CloudSave_Controller::On_DeleteAccountScreen_Back() { ShowScreen(settingsScreen.Get()); }

void CloudSave_Controller::On_DeleteAccountScreen_Deleted() {
  Store::SetInt(prefsKeyNoAutologinNextTime, 1);
  S::clearUserAndSession();
  // Unlike a logout, this removes the email as well, so a later first run treats the player as one
  // without an account.
  Store::DeleteKey(prefsKeyEmail);
  Store::DeleteKey(prefsKeyPassword);
  Store::Save();
  if (auto* m = messageScreen.Get()) {
    manualFirstLoginScreen = false;
    m->Init(CloudSave_Screen::TranslateText("tCloudInfoAccountDeleted"), false, false,
            loginScreen.Get(), nullptr);
    ShowScreen(m);
  }
}

void CloudSave_Controller::On_TermsOfUseScreen_No() { ShowScreen(loginScreen.Get()); }
void CloudSave_Controller::On_TermsOfUseScreen_Completed() { ShowScreen(loginScreen.Get()); }

// The reference fields are the screens that Awake hands to the live controller and
// DeactivateAllScreens hides. A new screen has to be added in all three places.
void CloudSave_Controller::Describe(TypeBuilder<CloudSave_Controller>& t) {
  t.Field("cloudInfoScreen", &CloudSave_Controller::cloudInfoScreen)
      .Field("cloudInfoScreenLogin", &CloudSave_Controller::cloudInfoScreenLogin)
      .Field("loginScreen", &CloudSave_Controller::loginScreen)
      .Field("autoLoginScreen", &CloudSave_Controller::autoLoginScreen)
      .Field("menuScreen", &CloudSave_Controller::menuScreen)
      .Field("changePasswordScreen", &CloudSave_Controller::changePasswordScreen)
      .Field("resetPasswordScreen", &CloudSave_Controller::resetPasswordScreen)
      .Field("messageScreen", &CloudSave_Controller::messageScreen)
      .Field("settingsScreen", &CloudSave_Controller::settingsScreen)
      .Field("deleteAccountScreen", &CloudSave_Controller::deleteAccountScreen)
      .Field("termsOfUseScreen", &CloudSave_Controller::termsOfUseScreen)
      .Message("On_CloudInfo_Yes", &CloudSave_Controller::On_CloudInfo_Yes)
      .Message("On_CloudInfo_CloseToLogin", &CloudSave_Controller::On_CloudInfo_CloseToLogin)
      .Message("On_CloudInfo_No", &CloudSave_Controller::On_CloudInfo_No)
      .Message("On_CloudInfo_Back", &CloudSave_Controller::On_CloudInfo_Back)
      .Message("On_LoginScreen_Back", &CloudSave_Controller::On_LoginScreen_Back)
      .Message("On_LoginScreen_ShowInfo", &CloudSave_Controller::On_LoginScreen_ShowInfo)
      .Message("On_MenuScreen_Back", &CloudSave_Controller::On_MenuScreen_Back)
      .Message("On_MenuScreen_Settings", &CloudSave_Controller::On_MenuScreen_Settings)
      .Message("On_MenuScreen_SetPassword", &CloudSave_Controller::On_MenuScreen_SetPassword)
      .Message("On_MenuScreen_Logout", &CloudSave_Controller::On_MenuScreen_Logout)
      .Message("On_SettingsScreen_Back", &CloudSave_Controller::On_SettingsScreen_Back)
      .Message("On_SettingsScreen_DeleteAccount",
               &CloudSave_Controller::On_SettingsScreen_DeleteAccount)
      .Message("On_DeleteAccountScreen_Back", &CloudSave_Controller::On_DeleteAccountScreen_Back)
      .Message("On_TermsOfUseScreen_No", &CloudSave_Controller::On_TermsOfUseScreen_No);
}

// Clears the static state only: a controller object that still exists is not destroyed here, but
// it is no longer the live one.
void CloudSave_Controller::ResetState() {
  instance = nullptr;
  CloudSave_ScreenHost::current = nullptr;
  firstRun = true;
  openSettingsOnMenu = false;
  wallClock = nullptr;
}
