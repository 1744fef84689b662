/*
 * Runs the main menu, whose buttons arrive as messages by name. Every button that leaves the menu
 * first has to win the loading flag in BeginNavigation; it then fades out before loading or
 * quitting, or loads at once. None of these methods clears the flag, so the first accepted press
 * wins and later ones are ignored. Awake connects the promotion code to the language and the
 * configuration, and Update follows the cloud login, touching its indicators only on a change.
 */
#include "shell/menus/MainMenu.h"

#include "cloudsave/CloudSave_Controller.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/ServerWWW.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "services/ads/AdsManager.h"
#include "services/promo/GamesPromoConfig.h"
#include "shell/campaign/MissionManager.h"
#include "shell/conditions/GameConditionResult.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/GameConfig.h"
#include "shell/menus/FPSSetup.h"
#include "shell/translation/Translate.h"
#include "shell/translation/Trl.h"
#include "toolkit/MUI_data.h"
#include "toolkit/MUI_setup_TextArea.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
constexpr float fadeInSeconds = 0.3f;
constexpr float fadeSeconds = 0.35f;
// Has to stay below fadeSeconds: a finished fade draws nothing, so a longer wait would show the
// bare menu again. At 0.3 s of 0.35 s the screen is about 86 % black.
constexpr float waitSeconds = 0.3f;
// SetLanguage uses its argument as an index here, so the order is tied to the numbers the language
// buttons send.
const char* const languageCodes[] = {"EN", "PL", "RU", "ES", "GE", "FR", "TR", "PT", "IT"};

// Without a controller no login can be running, so the answer is false.
bool CloudLoggingIn() {
  CloudSave_Controller* c = CloudSave_Controller::instance.Get();
  return c && c->IsLoggingIn();
}
}  // namespace

void MainMenu::Awake() {
  // The lambdas ask GameConfig at the time of the call, so a configuration downloaded later is
  // seen without another Init.
  GamesPromoConfig::Init(
      &Trl::GetCurrentLanguageCode, &ServerWWW::SetNewsletterSettingRetVoid,
      [](const std::string& key) { return GameConfig::GetConfigValue(key); },
      [](const std::string& prefix) {
        return GameConfig::GetConfigKeysAndValuesStartingWith(prefix);
      });
  instance = this;
  // Set before ShowCloudState, which draws from this field; Update compares against it afterwards.
  lastCloudLogged = CloudSave_UserSession::IsLoggedIn();
  ShowCloudState();
}

void MainMenu::Start() {
  // Comes before the settings panel can open below, because FPSSetup::OnEnable shows the rates as
  // they are at that moment.
  FPSSetup::Init();
  gameObject()->SendMessage("FadeIn", fadeInSeconds, SendMessageOptions::DontRequireReceiver);
  // Back from a restart for a monitor switch: the PC settings open again.
  if (CloudSave_Controller::openSettingsOnMenu) {
    // Cleared at once, so the next visit to the menu starts with the panel closed.
    CloudSave_Controller::openSettingsOnMenu = false;
    if (GameObject* panel = settingsPanel.Get()) panel->SetActive(true);
  }
}

void MainMenu::Update() {
  if (bool logged = CloudSave_UserSession::IsLoggedIn(); logged != lastCloudLogged) {
    lastCloudLogged = logged;
    ShowCloudState();
  }
}

void MainMenu::OnDestroy() {
  // During a scene change a newer menu may already have registered itself; only the current
  // instance may clear the reference.
  if (instance.Get() == this) instance = nullptr;
}

void MainMenu::ShowCloudState() {
  if (GameObject* on = cloudLoggedOn.Get()) on->SetActive(lastCloudLogged);
  if (GameObject* off = cloudLoggedOff.Get()) off->SetActive(!lastCloudLogged);
}

// Returns true for one caller only. A press refused because of a running cloud login leaves the
// flag unset, so the same button works once the login has ended.
bool MainMenu::BeginNavigation(bool waitsForLogin) {
  if (loading) return false;
  if (waitsForLogin && CloudLoggingIn()) return false;
  loading = true;
  return true;
}

// The scene name is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
Task MainMenu::FadeAndOpen(std::string scene) {
  gameObject()->SendMessage("FadeOut", fadeSeconds, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(waitSeconds);
  SceneManager::LoadScene(scene);
}

void MainMenu::Open(const char* scene) { StartCoroutine(FadeAndOpen(scene)); }

void MainMenu::StartGame(int mode) {
  if (!BeginNavigation(true)) return;
  // Written after the check, so a refused press leaves the difficulty as it was.
  MissionManager::difficulty = mode;
  Open("missions");
}

void MainMenu::Upgrades(int mode) {
  if (!BeginNavigation(true)) return;
  MissionManager::difficulty = mode;
  // Mode 0 opens "menu", mode 1 and above "menuGold".
  Open(mode <= 0 ? "menu" : "menuGold");
}

void MainMenu::Shop() {
  if (!BeginNavigation(false)) return;
  MissionManager::difficulty = 2;
  Open("shop");
}

void MainMenu::StartGetMoney() {
  if (BeginNavigation(false)) Open("getMoney");
}

void MainMenu::LoadSetLanguage() {
  if (BeginNavigation(false)) Open("languageSelect");
}

void MainMenu::Cloud() {
  AdsManager::HideBanner();
  if (BeginNavigation(true)) Open("CloudSave");
}

void MainMenu::Exit() {
  if (!BeginNavigation(false)) return;
  AdsManager::HideBanner();
  StartCoroutine(FadeAndQuit());
}

// Quits before the fade has ended, for the same reason FadeAndOpen loads early.
Task MainMenu::FadeAndQuit() {
  gameObject()->SendMessage("FadeOut", fadeSeconds, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(waitSeconds);
  Application::Quit();
}

void MainMenu::StartMainMenu() {
  // This and the next two load directly, without a fade, but still respect the loading flag.
  if (BeginNavigation(false)) SceneManager::LoadScene("mainmenu");
}

void MainMenu::StartSettings() {
  if (BeginNavigation(false)) SceneManager::LoadScene("languageSelect");
}

void MainMenu::Leaderboards() {
  if (BeginNavigation(false)) SceneManager::LoadScene("leaderboards");
}

void MainMenu::SetLanguage(int i) {
  // English is set first as the fallback: 2 goes on to "RU", while 0, 9 or a negative number stays
  // with "EN".
  Trl::SetLanguage("EN");
  if (i >= 1 && i <= 8) Trl::SetLanguage(languageCodes[i]);
  // Hidden panels too: they show the new language when they open.
  for (GameObject* g : World::Objects()) {
    // The texts are rebuilt after the language is set, since they would otherwise pick up the old
    // one.
    for (Translate* t : g->GetComponents<Translate>()) t->TranslateText();
    for (MUI_setup_TextArea* a : g->GetComponents<MUI_setup_TextArea>()) a->TextChanged();
  }
}

void MainMenu::SaveSettings() { MUI_data::Save(); }

void MainMenu::EditAdsConsentWindow() { AdsManager::EditAdsConsentWindow(); }

void MainMenu::OpenPrivacyPage() {
  if (Platform::linuxStandalone && Platform::steam) return;
  Application::OpenURL(BuildSettings::linkPrivacy);
}

void MainMenu::OpenBookLink() { Application::OpenURL(BuildSettings::linkBook); }

int MainMenu::SteamAppId() {
  // A missing, zero or negative number all become 0, which the callers below read as no app to
  // show.
  int id = PlayerPrefs::HasKey("SteamAppId") ? PlayerPrefs::GetInt("SteamAppId") : 0;
  return id > 0 ? id : 0;
}

void MainMenu::OnClickShowSteamApp() {
  // A stored 123 opens the store address followed by "app/123".
  if (int id = SteamAppId(); id > 0)
    Application::OpenURL(std::string(BuildSettings::linkSteamStore) + "app/" + std::to_string(id));
}

void MainMenu::GameCondition_CanShowSteamAppButton(GameConditionResult* r) {
  // The conditions only ever raise the result to true; a false is left for the sender's own
  // default.
  if (r && SteamAppId() > 0) r->result = true;
}

void MainMenu::GameCondition_CanShowHelpOnSteamButton(GameConditionResult* r) {
  // Tests for the key, not its value: a stored 0 hides this button and the store button alike.
  if (r && !PlayerPrefs::HasKey("SteamAppId")) r->result = true;
}

void MainMenu::GameCondition_CanShowEditAdsConsentWindow(GameConditionResult* r) {
  if (r && AdsManager::IsEditAdsConsentWindowAvailable()) r->result = true;
}

bool MainMenu::IsMainScreenDisplayed() {
  MainMenu* m = instance.Get();
  // A hidden parent also counts as not displayed, as does a missing menu or main screen.
  return m && m->mainScreen && m->mainScreen->activeInHierarchy();
}

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
  using M = MainMenu;
  // Scenes bind buttons and conditions by these texts, so a renamed one loses its connection.
  // OpenBookLink is static and therefore needs a wrapper.
  t.Field("mainScreen", &M::mainScreen)
      .Field("cloudLoggedOn", &M::cloudLoggedOn)
      .Field("cloudLoggedOff", &M::cloudLoggedOff)
      .Field("settingsPanel", &M::settingsPanel)
      .Message("StartGame", &M::StartGame)
      .Message("Upgrades", &M::Upgrades)
      .Message("Shop", &M::Shop)
      .Message("StartGetMoney", &M::StartGetMoney)
      .Message("LoadSetLanguage", &M::LoadSetLanguage)
      .Message("Cloud", &M::Cloud)
      .Message("Exit", &M::Exit)
      .Message("StartMainMenu", &M::StartMainMenu)
      .Message("StartSettings", &M::StartSettings)
      .Message("Leaderboards", &M::Leaderboards)
      .Message("SetLanguage", &M::SetLanguage)
      .Message("SaveSettings", &M::SaveSettings)
      .Message("EditAdsConsentWindow", &M::EditAdsConsentWindow)
      .Message("OpenPrivacyPage", &M::OpenPrivacyPage)
      .MessageFn("OpenBookLink", [](M&, const Value&) { M::OpenBookLink(); })
      .Message("OnClickShowSteamApp", &M::OnClickShowSteamApp)
      .Message("GameCondition_CanShowSteamAppButton", &M::GameCondition_CanShowSteamAppButton)
      .Message("GameCondition_CanShowHelpOnSteamButton", &M::GameCondition_CanShowHelpOnSteamButton)
      .Message("GameCondition_CanShowEditAdsConsentWindow",
               &M::GameCondition_CanShowEditAdsConsentWindow);
}
