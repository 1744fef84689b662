#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// Upgrades owned out of those one upgrade block offers, as "n / total".
class UpgradeStats : public engine::Component {
 public:
  int difficulty = 0;  // the upgrade block it reports

  void Start() override;
  static void Describe(engine::TypeBuilder<UpgradeStats>& t);
};
