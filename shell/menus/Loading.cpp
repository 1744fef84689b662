/*
 * Shows a short text, holds it for half a second, then either quits or loads the scene named in
 * the preferences.
 */
#include "shell/menus/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/translation/Trl.h"

using namespace engine;

void Loading::Start() { StartCoroutine(Run()); }

Task Loading::Run() {
  if (auto* t = GetComponent<TextMesh>()) t->text = exitApp ? "Exiting..." : Trl::Get("tLoading");
  // The text is set before this wait, so it can be seen before the scene changes.
  co_await WaitForSeconds(0.5f);
  if (exitApp) {
    Application::Quit();
    co_return;
  }
  // The stored name is only ever matched against the game's own scenes.
  std::string next = PlayerPrefs::GetString(SaveKeys::sceneToLoad);
  // A missing or unknown name would leave the player on the loading text, so it is logged and
  // replaced by the main menu.
  if (next.empty() || !SceneManager::SceneExists(next)) {
    Log::Error("Loading: \"" + next + "\" is no scene to load; going to the main menu");
    next = fallbackScene;
  }
  SceneManager::LoadScene(next);
}

void Loading::Describe(TypeBuilder<Loading>& t) { t.Field("exitApp", &Loading::exitApp); }
