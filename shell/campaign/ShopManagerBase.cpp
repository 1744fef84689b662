/*
 * Sells shop items for in-game cash and grants what they contain. BuySku starts the coroutine Buy
 * on the single instance; Buy turns down unknown or already owned items, works out the price,
 * takes the cash and calls AddPurchasedSku. Grants are keys and amounts in the game store, and
 * IsOwned reads its answers from the same store, so no separate list of purchases is kept here. A
 * running battle hears of a grant through the optional refreshBattle hook. Awake and OnDestroy
 * keep the instance pointer that BuySku depends on.
 */
#include "shell/campaign/ShopManagerBase.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"

using engine::Log;

namespace {
// Built on first use and kept for the rest of the run, so the item pointers that GetSkuItem gives
// out stay valid.
const std::vector<InAppItem>& Catalogue() {
  static const std::vector<InAppItem> items = ShopManagerBase::FillInAppItems();
  return items;
}

// The upgrade screens' ownership test, read here from the keys themselves.
bool Has(int id) { return SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::Upgrade, id)); }

// Counts how many of the ids are owned; IsOwned compares the count with a threshold for each line.
int OwnedAmong(std::initializer_list<int> ids) {
  int n = 0;
  for (int id : ids)
    if (Has(id)) ++n;
  return n;
}

// Marks upgrades as owned. The value 1 is only a filler, since Has tests the key's presence.
// Saving is left to the caller.
void Own(std::initializer_list<int> ids) {
  for (int id : ids) SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::Upgrade, id), 1);
}

// Adds in 64 bits and stores the result capped, so a balance near the top of int stays there
// instead of wrapping to a negative one.
void AddTo(const char* key, int amount) {
  int64_t sum = int64_t{SaveWrapper::GetInt(key)} + amount;
  SaveWrapper::SetInt(key, engine::Num::SaturateToInt(sum));
}

// Does nothing when no hook is set.
void Refresh(ShopManagerBase::BattleRefresh what) {
  if (ShopManagerBase::refreshBattle) ShopManagerBase::refreshBattle(what);
}
}  // namespace

// Each row holds the id, whether it can be bought repeatedly, the price as text, and the
// translation keys of name and description. A new row also needs a branch or table entry in
// AddPurchasedSku and, if it is a one-time item, a line in IsOwned.
std::vector<InAppItem> ShopManagerBase::FillInAppItems() {
  return {
      {"cash_1", true, "0.99", "tCash_1_short", "tCash_1_Descr"},
      {"cash_2", true, "1.49", "tCash_2_short", "tCash_2_Descr"},
      {"cash_3", true, "1.99", "tCash_3_short", "tCash_3_Descr"},
      {"cash_4", true, "2.49", "tCash_4_short", "tCash_4_Descr"},
      {"cash_5", true, "3.49", "tCash_5_short", "tCash_5_Descr"},
      {"cheap_upgr", false, "1.49", "tCheapUpgrades_short", "tCheapUpgrades_Descr"},
      {"map_pack_1", false, "1.49", "tRemoveAd", "tRemoveAd_Descr"},
      {"commanders", false, "1.99", "tActivateAllCommanders_short", "tActivateAllCommanders_Descr"},
      {"cash_6", true, "4.49", "tCash_6_short", "tCash_6_Descr"},
      {"hero_1", false, "1.49", "tuHero1Short", "tuHero1D"},
      {"hero_2", false, "1.99", "tuHero2Short", "tuHero2D"},
      {"hero_3", false, "2.49", "tuHero3Short", "tuHero3D"},
      {"hero_4", false, "2.49", "tuHero4Short", "tuHero4D"},
      {"airstrike", false, "0.99", "tAirstrike_short", "tAirstrike_Descr"},
      {"apc", false, "0.99", "tAPC_short", "tAPC_Descr"},
      {"tesla", false, "0.99", "tTesla_short", "tTesla_Descr"},
      {"shield_1", true, "0.99", "tPremiumShield1_short", "tPremiumShield1_Descr"},
      {"shield_2", true, "1.99", "tPremiumShield2_short", "tPremiumShield2_Descr"},
      {"shield_3", true, "2.99", "tPremiumShield3_short", "tPremiumShield3_Descr"},
      {"anyunit_1", true, "0.99", "tPremiumAnyUnit1_short", "tPremiumAnyUnit1_Descr"},
      {"anyunit_2", true, "1.99", "tPremiumAnyUnit2_short", "tPremiumAnyUnit2_Descr"},
      {"anyunit_3", true, "2.99", "tPremiumAnyUnit3_short", "tPremiumAnyUnit3_Descr"},
  };
}

// Ignores letter case, while IsOwned and AddPurchasedSku compare exactly. A hit here alone
// therefore does not prove that the id can be granted.
const InAppItem* ShopManagerBase::GetSkuItem(std::string_view sku) {
  for (const InAppItem& item : Catalogue())
    if (engine::Str::EqualsIgnoreCase(item.sku, sku)) return &item;
  return nullptr;
}

std::string ShopManagerBase::GetSkuName(std::string_view sku) {
  const InAppItem* item = GetSkuItem(sku);
  // An unknown id is shown as it is, so the caller gets some text even without a catalogue row.
  return item ? Trl::Get(item->name) : std::string(sku);
}

std::string ShopManagerBase::GetSkuDescription(std::string_view sku) {
  const InAppItem* item = GetSkuItem(sku);
  return item ? Trl::Get(item->description) : std::string(sku);
}

bool ShopManagerBase::GetSkuIsConsumable(std::string_view sku) {
  const InAppItem* item = GetSkuItem(sku);
  // False also for an unknown id, so the answer alone does not tell a one-time item from a missing
  // one.
  return item && item->consumable;
}

// Converts the written price into cash. An unknown item costs the plain ratio, the same as a price
// of 1.0 before rounding.
int ShopManagerBase::GetSkuInappsForGoldPrice(std::string_view sku) {
  const InAppItem* item = GetSkuItem(sku);
  if (!item) return inappForGoldRatio;
  // A price that cannot be read counts as 1.0.
  float p = engine::Num::ParseFloat(item->price, true).value_or(1.0f);
  // Single precision as the price is written (0.99 x 50000 lands just below 49500), then
  // a whole thousand: up when the hundreds reach 1, so 0.99 costs 50000.
  float x = p * static_cast<float>(inappForGoldRatio);
  // Must come before the cast: converting a float that is not finite or is too large for the
  // integer type is undefined.
  if (!std::isfinite(x) || x < 0 || x > 2.0e9f) return inappForGoldRatio;
  // Drops the fraction, then rounds by thousands. At a ratio of 50000, 0.99 gives 49499, plus 900
  // is 50399, hence 50000; 1.49 gives about 74500, plus 900 is about 75400, hence 75000.
  int64_t n = static_cast<int64_t>(x);
  return engine::Num::SaturateToInt((n + 900) / 1000 * 1000);
}

std::string ShopManagerBase::GetSkuRealPrice(std::string_view sku) {
  // Gives an empty text while no shop instance exists, although the price itself does not depend
  // on one.
  if (!instance) return {};
  return Format::Cash(GetSkuInappsForGoldPrice(sku));
}

bool ShopManagerBase::IsOwned(std::string_view sku) {
  // Tests the first of the four commander upgrades only; the purchase grants them together.
  if (sku == "commanders") return Has(240);
  if (sku == "hero_1") return Has(401);
  if (sku == "hero_2") return Has(402);
  if (sku == "hero_3") return Has(403);
  if (sku == "hero_4") return Has(404);
  if (sku == "cheap_upgr") return SaveWrapper::HasKey(SaveKeys::shopCheapUpgrades);
  if (sku == "map_pack_1") return SaveWrapper::HasKey(SaveKeys::shopMapPack1);
  // A line counts as owned when most of its upgrades were bought one by one.
  if (sku == "airstrike")
    return SaveWrapper::HasKey(SaveKeys::shopUpgrAirstrike) ||
           OwnedAmong({48, 49, 50, 101, 102, 103, 104}) > 3;
  // Three of the six upgrades are enough, or the key of the pack by itself.
  if (sku == "apc")
    return SaveWrapper::HasKey(SaveKeys::shopUpgrAPC) ||
           OwnedAmong({140, 141, 142, 143, 144, 145}) > 2;
  // Three of the five upgrades are enough here.
  if (sku == "tesla")
    return SaveWrapper::HasKey(SaveKeys::shopUpgrTesla) ||
           OwnedAmong({151, 152, 153, 154, 155}) > 2;
  // Repeatable items end up here too, since they have no ownership. Check the consumable flag
  // first, as Refusal does.
  Log::Error("Owned-item test of an unknown shop item \"" + std::string(sku) + "\"");
  return false;
}

// Grants the item without looking at price or ownership; both are Buy's task. One-time items only
// set keys, so granting them again changes nothing in the store, while cash, shields and any-units
// add up with each call.
void ShopManagerBase::AddPurchasedSku(std::string_view sku, bool /*cashToTeam*/) {
  static constexpr std::pair<const char*, int> cash[] = {{"cash_1", 30000},  {"cash_2", 60000},
                                                         {"cash_3", 110000}, {"cash_4", 200000},
                                                         {"cash_5", 320000}, {"cash_6", 500000}};
  static constexpr std::pair<const char*, int> shields[] = {
      {"shield_1", 5}, {"shield_2", 15}, {"shield_3", 30}};
  static constexpr std::pair<const char*, int> anyUnits[] = {
      {"anyunit_1", 5}, {"anyunit_2", 15}, {"anyunit_3", 30}};
  static constexpr const char* heroes[] = {"hero_1", "hero_2", "hero_3", "hero_4"};

  // The named branches leave this true. Only the table search at the end resets it and must find a
  // match to set it again.
  bool known = true;
  if (sku == "cheap_upgr") {
    SaveWrapper::SetInt(SaveKeys::shopCheapUpgrades, 173);
  } else if (sku == "map_pack_1") {
    SaveWrapper::SetInt(SaveKeys::shopMapPack1, 173);
    // The pack brings two upgrades along with its own key.
    Own({110, 170});
  } else if (sku == "commanders") {
    Own({240, 241, 242, 243});
    Refresh(BattleRefresh::RecruitButtons);
  } else if (sku == "airstrike") {
    SaveWrapper::SetInt(SaveKeys::shopUpgrAirstrike, 1);
    // Grants the same seven ids that IsOwned counts for this line, so the two lists have to change
    // together.
    Own({101, 48, 49, 50, 102, 103, 104});
    Refresh(BattleRefresh::AirstrikeButton);
  } else if (sku == "apc") {
    SaveWrapper::SetInt(SaveKeys::shopUpgrAPC, 1);
    Own({140, 143, 144, 141, 145, 142});
    Refresh(BattleRefresh::RecruitButtons);
  } else if (sku == "tesla") {
    SaveWrapper::SetInt(SaveKeys::shopUpgrTesla, 1);
    Own({151, 155, 152, 153, 154});
    Refresh(BattleRefresh::RecruitButtons);
  } else if (sku == "gold_in_nomal") {
    // An old item id that grants nothing.
  } else {
    known = false;
    for (const auto& [id, amount] : cash)
      if (sku == id) {
        AddTo(SaveKeys::Cash, amount);
        known = true;
      }
    for (int h = 0; h < 4; ++h)
      if (sku == heroes[h]) {
        // The heroes use consecutive ids: "hero_1" is 401 and "hero_4" is 404, as in IsOwned.
        Own({401 + h});
        Refresh(BattleRefresh::RecruitButtons);
        known = true;
      }
    for (const auto& [id, amount] : shields)
      if (sku == id) {
        AddTo(SaveKeys::Shield, amount);
        // Shield and any-unit grants also raise this counter, which travels in the progress text;
        // cash grants do not.
        AddTo(SaveKeys::OtherSaveChanges, 1);
        Refresh(BattleRefresh::ShieldUI);
        known = true;
      }
    for (const auto& [id, amount] : anyUnits)
      if (sku == id) {
        AddTo(SaveKeys::AnyUnit, amount);
        AddTo(SaveKeys::OtherSaveChanges, 1);
        Refresh(BattleRefresh::AnyUnitUI);
        known = true;
      }
  }
  if (!known) Log::Error("Shop: nothing to grant for the item \"" + std::string(sku) + "\"");
  SaveWrapper::Save();
}

// An id only a case-blind match finds would be charged and grant nothing; an owned
// non-repeatable item would be charged a second time for nothing.
bool ShopManagerBase::Refusal(const std::string& sku) {
  const InAppItem* item = GetSkuItem(sku);
  if (!item || item->sku != sku) {
    Log::Error("Shop: \"" + sku + "\" is not an item of the shop");
    return true;
  }
  // The consumable test comes first because IsOwned logs an error for items that can be bought
  // repeatedly.
  if (!item->consumable && IsOwned(sku)) {
    Log::Warning("Shop: \"" + sku + "\" is owned already");
    return true;
  }
  return false;
}

// Without an instance there is nothing to run the coroutine on, so the callback gets false at
// once, before this call returns. Otherwise the answer comes in a later frame, and callers must
// cope with both.
void ShopManagerBase::BuySku(const std::string& sku, bool /*cashForIngameTeam*/,
                             bool /*useFreeBonuses*/, EndCallback endCallback) {
  if (!instance) {
    if (endCallback) endCallback(sku, false);
    return;
  }
  instance->StartCoroutine(instance->Buy(sku, std::move(endCallback)));
}

// Takes its arguments by value because they are used again after the wait, when the caller's own
// strings may be gone.
engine::Task ShopManagerBase::Buy(std::string sku, EndCallback endCallback) {
  bool succeeded = false;
  if (!Refusal(sku)) {
    int price = GetSkuInappsForGoldPrice(sku);
    int bank = SaveWrapper::GetInt(SaveKeys::Cash);
    // Too little cash is an ordinary failure: nothing is logged or changed, and the callback gets
    // false. The test also keeps the balance from going below zero.
    if (bank >= price) {
      // There is no wait between taking the cash and granting the item, so no other frame sees one
      // without the other.
      SaveWrapper::SetInt(SaveKeys::Cash, bank - price);
      AddPurchasedSku(sku, false);
      SaveWrapper::Save();
      succeeded = true;
    }
  }
  if (!endCallback) co_return;
  // Puts the callback into a later frame, after success and refusal alike. Without a callback the
  // coroutine ends without waiting.
  co_await engine::NextFrame();
  endCallback(sku, succeeded);
}

// The first instance wins. A second one, for example from loading its scene again, destroys its
// own object and leaves the pointer alone.
void ShopManagerBase::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void ShopManagerBase::OnDestroy() {
  // The test matters for a rejected duplicate: its destruction must not clear the pointer to the
  // instance still in use.
  if (instance == this) instance = nullptr;
}

// Registers no fields and no messages, so nothing of this class can be set or called by name
// through the builder.
void ShopManagerBase::Describe(engine::TypeBuilder<ShopManagerBase>&) {}
