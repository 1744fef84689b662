/*
 * Loads the scene named in the field when clicked; with an empty name the click does nothing.
 */
#include "toolkit/MUI_click_LoadScene.h"

#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

void MUI_click_LoadScene::Click() {
  if (!sceneName.empty()) SceneManager::LoadScene(sceneName);
}

void MUI_click_LoadScene::Describe(TypeBuilder<MUI_click_LoadScene>& t) {
  t.Field("sceneName", &MUI_click_LoadScene::sceneName)
      .Message("Click", &MUI_click_LoadScene::Click);
}
