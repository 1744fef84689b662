/*
 * Writes two lines of campaign totals into the text mesh on its own object, once, at Start.
 */
#include "shell/menus/ModeStats.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/MissionManager.h"

using namespace engine;

void ModeStats::Start() {
  auto* t = GetComponent<TextMesh>();
  if (!t) return;
  const int shown = MissionManager::GetMissionsNum(difficulty);
  // A mission counts for three stars: 5 of 20 finished with 12 stars reads "5 / 20", then "12 /
  // 60".
  t->text = std::to_string(MissionManager::GetFinishedMissionsNum(difficulty)) + " / " +
            std::to_string(shown) + "\n" + std::to_string(MissionManager::GetStarsNum(difficulty)) +
            " / " + std::to_string(3 * shown);
}

void ModeStats::Describe(TypeBuilder<ModeStats>& t) {
  t.Field("difficulty", &ModeStats::difficulty);
}
