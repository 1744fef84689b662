/*
 * Sends the player on to one of two places by loading a scene directly, without a fade.
 */
#include "shell/menus/SaveQuestionScene.h"

#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/MissionManager.h"

using namespace engine;

void SaveQuestionScene::Cloud() { SceneManager::LoadScene("ImportExport"); }

// Mode 0 or below opens "menu", 1 and above "menuGold".
void SaveQuestionScene::Close() {
  SceneManager::LoadScene(MissionManager::difficulty <= 0 ? "menu" : "menuGold");
}

void SaveQuestionScene::Describe(TypeBuilder<SaveQuestionScene>& t) {
  t.Message("Cloud", &SaveQuestionScene::Cloud).Message("Close", &SaveQuestionScene::Close);
}
