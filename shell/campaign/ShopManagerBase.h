#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "shell/campaign/InAppItem.h"

// The shop: 22 items (cash packs, shields, any-unit tokens, heroes, commanders, complete
// upgrade lines, cheaper upgrades, no ads), sold for banked cash. The catalogue, the
// prices and the grants are static; the one service object is kept across scene loads and
// runs the purchases, whose callbacks come a frame later.
class ShopManagerBase : public engine::Component {
 public:
  // Banked cash per unit of catalogue price.
  static inline int inappForGoldRatio = 50000;
  static inline ShopManagerBase* instance = nullptr;

  // What a grant changed that a running battle shows.
  enum class BattleRefresh { RecruitButtons, AirstrikeButton, ShieldUI, AnyUnitUI };
  // The battle refreshes its controls, when a battle runs; it sets this when it registers
  // its types. Unset, nothing is refreshed.
  static inline std::function<void(BattleRefresh)> refreshBattle;

  using EndCallback = std::function<void(const std::string& sku, bool succeeded)>;

  // The catalogue, a new list each call.
  static std::vector<InAppItem> FillInAppItems();
  // The record whose id equals sku ignoring case; nullptr when there is none.
  static const InAppItem* GetSkuItem(std::string_view sku);
  // Translations of the item's keys; the id itself for an id the catalogue lacks.
  static std::string GetSkuName(std::string_view sku);
  static std::string GetSkuDescription(std::string_view sku);
  static bool GetSkuIsConsumable(std::string_view sku);
  // The price in banked cash: a whole thousand, 50000 for an id the catalogue lacks.
  static int GetSkuInappsForGoldPrice(std::string_view sku);
  // The banked price as the player reads it; empty while there is no service object.
  static std::string GetSkuRealPrice(std::string_view sku);
  // Whether a non-repeatable item is owned, from the game-store keys alone.
  static bool IsOwned(std::string_view sku);
  // Writes what the item grants into the game store (ids compared exactly) and saves it.
  // No purchase of this game sends cash to the battle's team: cashToTeam is kept for the
  // callers' sake and a cash item always goes to the bank.
  static void AddPurchasedSku(std::string_view sku, bool cashToTeam);
  // Buys the item with banked cash. The id must be exactly a catalogue id and a
  // non-repeatable item must not be owned yet; otherwise, or with too little cash,
  // nothing is taken. The callback hears the outcome a frame later (at once when there is
  // no service object, which also refuses).
  static void BuySku(const std::string& sku, bool cashForIngameTeam, bool useFreeBonuses,
                     EndCallback endCallback);
  static void ResetForTests() {
    instance = nullptr;
    refreshBattle = nullptr;
  }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<ShopManagerBase>& t);

 private:
  engine::Task Buy(std::string sku, EndCallback endCallback);
  static bool Refusal(const std::string& sku);
};
