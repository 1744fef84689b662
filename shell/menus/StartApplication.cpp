/*
 * Runs the set-up calls in Awake and leaves the choice of the next scene to a coroutine begun in
 * Start. Run either ends at the Steam window or waits and loads what NextScene names.
 */
#include "shell/menus/StartApplication.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_Game.h"
#include "engine/core/Reflection.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/storage/SaveKeys.h"
#include "shell/translation/Trl.h"
#include "toolkit/Platform.h"

using namespace engine;

void StartApplication::Awake() {
  Trl::InitCalendars();
  KeyboardShortcuts::Init();
  Platform::CheckDevMode();
}

void StartApplication::Start() { StartCoroutine(Run()); }

// The cloud check comes first, so with the cloud save on, a missing language does not matter here.
const char* StartApplication::NextScene() {
  if (CloudSave_Game::IsCloudEnabled()) return CloudSave_Config::cloudSaveSceneName;
  return PlayerPrefs::HasKey(SaveKeys::Language) ? "mainmenu" : "languageSelect";
}

Task StartApplication::Run() {
  co_await NextFrame();
  // This game has no Steam layer: a Steam build never finds it started.
  if (Platform::steam) {
    // Both references may be unset. Returning here keeps the scene open, and the window's button
    // then quits.
    if (GameObject* t = loadingText.Get()) t->SetActive(false);
    if (GameObject* w = steamNotInitializedWindow.Get()) w->SetActive(true);
    co_return;
  }
  // With the frame waited above this makes eleven. NextScene is asked after the wait, so it sees
  // the state of that moment.
  co_await WaitForFrames(10);
  SceneManager::LoadScene(NextScene());
}

void StartApplication::OnClickConfirmSteamNotInitialized() { Application::Quit(); }

void StartApplication::Describe(TypeBuilder<StartApplication>& t) {
  t.Field("loadingText", &StartApplication::loadingText)
      .Field("steamNotInitializedWindow", &StartApplication::steamNotInitializedWindow)
      .Message("OnClickConfirmSteamNotInitialized",
               &StartApplication::OnClickConfirmSteamNotInitialized);
}
