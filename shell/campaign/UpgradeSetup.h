#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// One upgrade offered on an upgrade screen, set on a scene object. Prices and
// prerequisites of the upgrades exist only in these records.
class UpgradeSetup : public engine::Component {
 public:
  int uIndex = 0;              // upgrade id; below 0 for a record standing for a shop item
  std::string uName = "name";  // translation key of the label
  int uPrice = 1000;           // banked cash, before the screen's price factor
  int uPrev = -1;              // id that must be owned first; below 0 for none
  std::string premium_sku;     // the shop item of a record with uIndex below 0

  bool IsShopItem() const { return uIndex < 0; }

  static void Describe(engine::TypeBuilder<UpgradeSetup>& t);
};
