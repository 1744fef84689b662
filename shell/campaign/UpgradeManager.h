#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/UpgradeSetup.h"

namespace engine {
class Template;
}
class Button;

// Permanent upgrades bought with banked cash. Upgrade n is owned exactly when the game
// store holds "Upgrade" + n; ids are counted in blocks of 200 (block 0 the screen "menu",
// 1 "menuGold", 2 "shop" with the hero ids and the owned shop items). The component is
// the upgrade screen's controller: one button per record the scene places, links to the
// prerequisites, the buy dialog, and the same panel inside a battle over the stopped
// game. The model is UpgradeManager.cpp, the screen UpgradeManager_Screen.cpp.
class UpgradeManager : public engine::Component {
 public:
  static constexpr int blockSize = 200;
  static constexpr float cheapPriceMul = 0.8f;  // while "shopCheapUpgrades" is owned

  // Number of upgrade records of the last screen set up.
  static inline int uNum = 0;
  // The running battle's mission cash; nullopt outside a battle. The battle sets it when
  // it registers its types; unset, no battle runs.
  static inline std::function<std::optional<int>()> battleCash;

  // Scene fields.
  engine::Ref<engine::GameObject> dialogGO;      // the buy dialog (a toolkit dialog)
  engine::Ref<engine::GameObject> objectToHide;  // hidden while the dialog shows
  std::shared_ptr<engine::Template> glow;        // highlight of what can be bought now
  std::shared_ptr<engine::Template> lockGO;      // lock marker of what cannot
  std::shared_ptr<engine::Template> upgraded;    // owned marker (optional)
  std::shared_ptr<engine::Template> link;        // between a record and its prerequisite
  engine::Ref<engine::TextMesh> ingameCash;      // inside a battle: mission cash and bank
  bool isPremiumShop = false;                    // the shop screen: its own colours
  engine::Vector3 uScale{0.8f, 0.8f, 0.8f};      // scale of every upgrade object

  // Kept at run time, one entry per record.
  std::vector<engine::Ref<engine::GameObject>> buttonGO;
  std::vector<engine::Ref<Button>> button;
  std::vector<engine::Ref<UpgradeSetup>> upgrade;
  float priceMul = 1;     // applied to every price of the screen
  int numToUpgrade = -1;  // record of the open buy dialog
  bool stoppedTime = false;
  float timeScalePrev = 1;

  static bool Has(int n);
  // Owned ids of block d; block 2 adds the owned shop items.
  static int GetUpgradesCount(int d);
  // Everything block d offers.
  static int GetAllUpgradesCount(int d);

  // Takes the price factor from the store and the records from the objects tagged
  // "Upgrade", in the order the engine lists them.
  void CollectRecords();
  // Price of record i after the factor, in single precision as the purchase takes it.
  float Price(int i) const;
  // What record i costs as shown and charged: the factored price of an upgrade, the
  // shop's price of an item; 0 for nothing to pay.
  int ShownPrice(int i) const;

  void Upgrade(int i);
  // The dialog's buy button: the open record, an upgrade or a shop item.
  void Upgrade();
  // Buys the shop item of record i through the shop; the screen refreshes once the
  // purchase reports back.
  void BuyShopItem(int i);
  bool Upgraded(int i) const;
  bool CanUpgrade(int i) const { return CanUpgrade(i, true); }
  bool CanUpgrade(int i, bool checkPrev) const;
  void ClearUpgrades();
  void DeactivateAllUpdates();
  void ActivateAllUpdates();

  // The screen.
  void Init();
  void UpdateButtons();
  void StartDialogU(int i);
  std::string GetUpgradeName(int i) const;
  std::string GetUpgradeDescr(int i) const;
  // The record whose id is record k's prerequisite; -1 when none is on this screen.
  int GetPrevIndex(int k) const;
  void PrintCash();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void ResetForTests();
  static void Describe(engine::TypeBuilder<UpgradeManager>& t);

 private:
  UpgradeSetup* Record(int i) const;
  void RefreshPriceMul();
  void SetUpButton(engine::GameObject* go);
  void PlaceLink(size_t i, size_t prev);
};
