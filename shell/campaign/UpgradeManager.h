#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "shell/campaign/UpgradeSetup.h"

// Permanent upgrades bought with banked cash. Upgrade n is owned exactly when the game
// store holds "Upgrade" + n; ids are counted in blocks of 200 (block 0 the screen "menu",
// 1 "menuGold", 2 "shop" with the hero ids and the owned shop items). The component is
// the upgrade screen's controller: it holds the screen's records and the price factor.
class UpgradeManager : public engine::Component {
 public:
  static constexpr int blockSize = 200;
  static constexpr float cheapPriceMul = 0.8f;  // while "shopCheapUpgrades" is owned

  // Number of upgrade records of the last screen set up.
  static inline int uNum = 0;

  float priceMul = 1;                              // applied to every price of the screen
  std::vector<engine::Ref<UpgradeSetup>> upgrade;  // the screen's records
  int numToUpgrade = -1;                           // record of the open buy dialog

  static bool Has(int n);
  // Owned ids of block d; block 2 adds the owned shop items.
  static int GetUpgradesCount(int d);
  // Everything block d offers.
  static int GetAllUpgradesCount(int d);

  // Whether a non-repeatable shop item is owned, from game-store keys alone.
  static bool ShopItemOwned(std::string_view sku);
  // Whether a shop item can be bought again and again (cash, shields, any-unit tokens).
  static bool ShopItemRepeatable(std::string_view sku);

  // Takes the price factor from the store and the records from the objects tagged
  // "Upgrade", in the order the engine lists them.
  void CollectRecords();
  // Price of record i after the factor, in single precision as shown on the buttons.
  float Price(int i) const;

  void Upgrade(int i);
  void Upgrade() { Upgrade(numToUpgrade); }
  bool Upgraded(int i) const;
  bool CanUpgrade(int i) const { return CanUpgrade(i, true); }
  bool CanUpgrade(int i, bool checkPrev) const;
  void ClearUpgrades();
  void DeactivateAllUpdates();
  void ActivateAllUpdates();

  static void ResetForTests();
  static void Describe(engine::TypeBuilder<UpgradeManager>& t);

 private:
  UpgradeSetup* Record(int i) const;
};
