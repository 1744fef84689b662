/*
 * Polls the back key every frame and leaves the screen on its press.
 */
#include "shell/menus/BackButton.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/scene/SceneManager.h"
#include "toolkit/MUI_Input.h"

using namespace engine;

void BackButton::Update() {
  // KeyCode::None means no back key is assigned, so Input is not asked.
  if (MUI_Input::backKeyCode == KeyCode::None || !Input::GetKeyDown(MUI_Input::backKeyCode)) return;
  if (sceneToLoad.empty())
    Application::Quit();
  else
    SceneManager::LoadScene(sceneToLoad);
}

void BackButton::Describe(TypeBuilder<BackButton>& t) {
  t.Field("sceneToLoad", &BackButton::sceneToLoad);
}
