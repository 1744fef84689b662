/*
 * Writes the label once at start, so an upgrade gained later does not show on it. Upgrade 202 is
 * tested first and wins over 201.
 */
#include "battle/effects/SetupTimeText.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/UpgradeManager.h"

using namespace engine;

void SetupTimeText::Start() {
  auto* t = GetComponent<TextMesh>();
  if (!t) return;
  // Speed 3 for everyone, 4 and 5 with the speed upgrades.
  const char* fastest = UpgradeManager::Has(202) ? "5" : UpgradeManager::Has(201) ? "4" : "3";
  t->text = std::string("| |  /2  x1  x2  x") + fastest;
}
