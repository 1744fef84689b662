/*
 * Fills the text mesh once, a frame after the start, and only if the difficulty is 1; in other
 * modes the mesh keeps the text and colour the scene gave it.
 */
#include "shell/menus/DifficultyLevelMapDescription.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/MissionManager.h"
#include "shell/translation/Trl.h"

using namespace engine;

void DifficultyLevelMapDescription::Start() { StartCoroutine(Run()); }

Task DifficultyLevelMapDescription::Run() {
  co_await NextFrame();
  if (MissionManager::difficulty != 1) co_return;
  if (auto* t = GetComponent<TextMesh>()) {
    t->text = Trl::Get("tDifficultyLevelDescription");
    t->color = textColor;
  }
}

void DifficultyLevelMapDescription::Describe(TypeBuilder<DifficultyLevelMapDescription>& t) {
  t.Field("textColor", &DifficultyLevelMapDescription::textColor);
}
