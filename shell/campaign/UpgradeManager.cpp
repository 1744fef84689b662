#include "shell/campaign/UpgradeManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "toolkit/Platform.h"

using engine::Log;

bool UpgradeManager::Has(int n) {
  return SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::Upgrade, n));
}

int UpgradeManager::GetUpgradesCount(int d) {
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
      if (ShopItemOwned(sku)) ++n;
    }
  }
  return n;
}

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

namespace {
int OwnedAmong(std::initializer_list<int> ids) {
  int n = 0;
  for (int id : ids)
    if (UpgradeManager::Has(id)) ++n;
  return n;
}
}  // namespace

bool UpgradeManager::ShopItemOwned(std::string_view sku) {
  if (sku == "commanders") return Has(240);
  if (sku == "hero_1") return Has(401);
  if (sku == "hero_2") return Has(402);
  if (sku == "hero_3") return Has(403);
  if (sku == "hero_4") return Has(404);
  if (sku == "cheap_upgr") return SaveWrapper::HasKey(SaveKeys::shopCheapUpgrades);
  if (sku == "map_pack_1") return SaveWrapper::HasKey(SaveKeys::shopMapPack1);
  // A pack counts as owned when most of its upgrades were bought one by one.
  if (sku == "airstrike")
    return SaveWrapper::HasKey(SaveKeys::shopUpgrAirstrike) ||
           OwnedAmong({48, 49, 50, 101, 102, 103, 104}) > 3;
  if (sku == "apc")
    return SaveWrapper::HasKey(SaveKeys::shopUpgrAPC) ||
           OwnedAmong({140, 141, 142, 143, 144, 145}) > 2;
  if (sku == "tesla")
    return SaveWrapper::HasKey(SaveKeys::shopUpgrTesla) ||
           OwnedAmong({151, 152, 153, 154, 155}) > 2;
  Log::Error("Owned-item test of an unknown shop item \"" + std::string(sku) + "\"");
  return false;
}

bool UpgradeManager::ShopItemRepeatable(std::string_view sku) {
  for (const char* s : {"cash_1", "cash_2", "cash_3", "cash_4", "cash_5", "cash_6", "shield_1",
                        "shield_2", "shield_3", "anyunit_1", "anyunit_2", "anyunit_3"})
    if (engine::Str::EqualsIgnoreCase(sku, s)) return true;
  return false;
}

void UpgradeManager::CollectRecords() {
  if (SaveWrapper::HasKey(SaveKeys::shopCheapUpgrades)) priceMul = cheapPriceMul;
  upgrade.clear();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Upgrade"))
    if (auto* r = go->GetComponent<UpgradeSetup>()) upgrade.emplace_back(r);
  uNum = static_cast<int>(upgrade.size());
}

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
  if (Has(r->uIndex)) return;
  const float price = priceMul * static_cast<float>(r->uPrice);
  if (!std::isfinite(price)) return;
  const int bank = SaveWrapper::GetInt(SaveKeys::Cash);
  if (static_cast<double>(price) > static_cast<double>(bank)) return;
  // The single-precision price taken from the bank in double precision, so a bank above
  // 2^24 keeps its low digits.
  const double left = std::trunc(static_cast<double>(bank) - static_cast<double>(price));
  SaveWrapper::SetInt(SaveKeys::Cash, engine::Num::SaturateToInt(static_cast<int64_t>(left)));
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::Upgrade, r->uIndex), 1);
  SaveWrapper::Save();
  SendMessage("UpdateButtons", {}, engine::SendMessageOptions::DontRequireReceiver);
}

bool UpgradeManager::Upgraded(int i) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return false;
  if (!r->IsShopItem()) return Has(r->uIndex);
  if (ShopItemRepeatable(r->premium_sku)) return false;
  return ShopItemOwned(r->premium_sku);
}

bool UpgradeManager::CanUpgrade(int i, bool checkPrev) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return false;
  if (r->IsShopItem()) return ShopItemRepeatable(r->premium_sku) || !ShopItemOwned(r->premium_sku);
  if (Has(r->uIndex)) return false;
  if (!checkPrev || r->uPrev < 0) return true;
  return Has(r->uPrev);
}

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

void UpgradeManager::ResetForTests() { uNum = 0; }

void UpgradeManager::Describe(engine::TypeBuilder<UpgradeManager>& t) {
  // The buy button sends "Upgrade" without an argument (the open dialog's record); a
  // button may also name the record.
  t.MessageFn("Upgrade",
              [](UpgradeManager& m, const engine::Value& v) {
                if (auto i = v.As<int>())
                  m.Upgrade(*i);
                else
                  m.Upgrade();
              })
      .Message("ClearUpgrades", &UpgradeManager::ClearUpgrades)
      .Message("DeactivateAllUpdates", &UpgradeManager::DeactivateAllUpdates)
      .Message("ActivateAllUpdates", &UpgradeManager::ActivateAllUpdates);
}
