/*
 * Registers the record's fields by name, so that scene objects can carry their own id, price and
 * prerequisite.
 */
#include "shell/campaign/UpgradeSetup.h"

#include "engine/core/Reflection.h"

void UpgradeSetup::Describe(engine::TypeBuilder<UpgradeSetup>& t) {
  t.Field("uIndex", &UpgradeSetup::uIndex)
      .Field("uName", &UpgradeSetup::uName)
      .Field("uPrice", &UpgradeSetup::uPrice)
      .Field("uPrev", &UpgradeSetup::uPrev)
      .Field("premium_sku", &UpgradeSetup::premium_sku);
}
