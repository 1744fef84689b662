#include "shell/menus/UpgradeStats.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/UpgradeManager.h"

using namespace engine;

void UpgradeStats::Start() {
  auto* t = GetComponent<TextMesh>();
  if (!t) return;
  int total = UpgradeManager::GetAllUpgradesCount(difficulty);
  // Ids owned from other sources (a restored progress, the shop) never show above the total.
  int owned = std::min(UpgradeManager::GetUpgradesCount(difficulty), total);
  t->text = std::to_string(owned) + " / " + std::to_string(total);
}

void UpgradeStats::Describe(TypeBuilder<UpgradeStats>& t) {
  t.Field("difficulty", &UpgradeStats::difficulty);
}
