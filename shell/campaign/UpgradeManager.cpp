/*
 * Sells the campaign upgrades for banked cash and answers which are owned. Ownership is the mere
 * presence of a key in the save store, while CollectRecords gathers the scene's upgrade records
 * and the price factor. The methods taking i address a record by its position in that list, so
 * CollectRecords has to run before them; Has takes the upgrade id itself.
 */
#include "shell/campaign/UpgradeManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "toolkit/Platform.h"

using engine::Log;

bool UpgradeManager::Has(int n) {
  return SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::Upgrade, n));
}

int UpgradeManager::GetUpgradesCount(int d) {
  // Worked out in 64 bits, so a large d cannot overflow and a block outside the int range counts
  // as 0.
  const int64_t first = int64_t{blockSize} * d;
  if (first < INT32_MIN || first + blockSize - 1 > INT32_MAX) return 0;
  int n = 0;
  for (int64_t id = first; id < first + blockSize; ++id)
    if (Has(static_cast<int>(id))) ++n;
  if (d == 2) {
    for (const char* sku :
         {"commanders", "map_pack_1", "cheap_upgr", "airstrike", "apc", "tesla"}) {
      // Without ads in the build the ad-removal item is not on offer.
      if (Platform::noAds && std::string_view(sku) == "map_pack_1") continue;
      if (ShopManagerBase::IsOwned(sku)) ++n;
    }
  }
  return n;
}

// Fixed totals, not counted from the records, so they must be changed by hand along with the
// upgrades. Block 2 is one smaller without ads, matching the item GetUpgradesCount skips.
int UpgradeManager::GetAllUpgradesCount(int d) {
  switch (d) {
    case 0:
      return Platform::noAds ? 118 : 120;
    case 1:
      return 43;
    case 2:
      return Platform::noAds ? 9 : 10;
    default:
      return 0;
  }
}

void UpgradeManager::RefreshPriceMul() {
  priceMul = SaveWrapper::HasKey(SaveKeys::shopCheapUpgrades) ? cheapPriceMul : 1.0f;
}

void UpgradeManager::CollectRecords() {
  RefreshPriceMul();
  upgrade.clear();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Upgrade"))
    if (auto* r = go->GetComponent<UpgradeSetup>()) upgrade.emplace_back(r);
  uNum = static_cast<int>(upgrade.size());
}

// Gives nullptr for a bad position as well as for a reference that no longer yields a record, so
// callers test the result.
UpgradeSetup* UpgradeManager::Record(int i) const {
  if (i < 0 || i >= static_cast<int>(upgrade.size())) return nullptr;
  return upgrade[static_cast<size_t>(i)].Get();
}

float UpgradeManager::Price(int i) const {
  const UpgradeSetup* r = Record(i);
  return r ? priceMul * static_cast<float>(r->uPrice) : 0.0f;
}

void UpgradeManager::Upgrade(int i) {
  UpgradeSetup* r = Record(i);
  if (!r) {
    Log::Error("UpgradeManager: no upgrade record " + std::to_string(i));
    return;
  }
  if (r->uPrice <= 0 || r->uIndex < 0) {
    Log::Error("Shouldn't enter here");
    return;
  }
  // Leaving before the bank is touched keeps a repeated press from charging twice.
  if (Has(r->uIndex)) return;
  const float price = priceMul * static_cast<float>(r->uPrice);
  // A NaN price would pass the comparison with the bank below, since comparing with NaN is false.
  if (!std::isfinite(price)) return;
  const int bank = SaveWrapper::GetInt(SaveKeys::Cash);
  if (static_cast<double>(price) > static_cast<double>(bank)) return;
  // The single-precision price taken from the bank in double precision, so a bank above
  // 2^24 keeps its low digits.
  const double left = std::trunc(static_cast<double>(bank) - static_cast<double>(price));
  // Truncation rounds what is left downwards: a price of 166.5 taken from 1000 leaves 833.
  SaveWrapper::SetInt(SaveKeys::Cash, engine::Num::SaturateToInt(static_cast<int64_t>(left)));
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::Upgrade, r->uIndex), 1);
  // Saved once after both writes, so payment and ownership are stored together.
  SaveWrapper::Save();
  SendMessage("UpdateButtons", {}, engine::SendMessageOptions::DontRequireReceiver);
}

bool UpgradeManager::Upgraded(int i) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return false;
  if (!r->IsShopItem()) return Has(r->uIndex);
  if (ShopManagerBase::GetSkuIsConsumable(r->premium_sku)) return false;
  return ShopManagerBase::IsOwned(r->premium_sku);
}

// Shop items ignore checkPrev, and a repeatable one can be bought again at any time. For the
// others a negative uPrev means no earlier upgrade is needed.
bool UpgradeManager::CanUpgrade(int i, bool checkPrev) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return false;
  if (r->IsShopItem())
    return ShopManagerBase::GetSkuIsConsumable(r->premium_sku) ||
           !ShopManagerBase::IsOwned(r->premium_sku);
  if (Has(r->uIndex)) return false;
  if (!checkPrev || r->uPrev < 0) return true;
  return Has(r->uPrev);
}

// Reaches only the collected records; keys of other upgrades stay in the store.
void UpgradeManager::ClearUpgrades() {
  for (const auto& ref : upgrade)
    if (const UpgradeSetup* r = ref.Get(); r && r->uIndex >= 0)
      SaveWrapper::DeleteKey(SaveKeys::WithIndex(SaveKeys::Upgrade, r->uIndex));
  SaveWrapper::Save();
}

void UpgradeManager::DeactivateAllUpdates() {
  ClearUpgrades();
  SendMessage("UpdateButtons", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void UpgradeManager::ActivateAllUpdates() {
  Log::Info("UpgradeAll " + std::to_string(upgrade.size()));
  for (const auto& ref : upgrade)
    if (const UpgradeSetup* r = ref.Get(); r && r->uIndex >= 0)
      SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::Upgrade, r->uIndex), 1);
}

void UpgradeManager::ResetForTests() {
  uNum = 0;
  battleCash = nullptr;
}
