/*
 * Checks the shop that sells items for the banked cash: its catalogue and prices, the purchase
 * itself, what an item grants and when it counts as owned. A purchase enters through BuySku, which
 * refuses unknown, owned or unaffordable items and otherwise charges the bank, grants the item and
 * reports through a callback a frame later. Grants are also tested directly through
 * AddPurchasedSku, which charges nothing. The functions are static but share one service
 * component, so each test starts with a live one and some destroy it to see the behaviour without
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {
// Gives each test a running shop service, a Buy that waits for the callback, and Own to plant
// upgrades without paying.
class ShopTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    service = CreateGameObject("ShopService")->AddComponent<ShopManagerBase>();
  }
  // Buys and records what the callback heard and in which frame after the purchase.
  struct Outcome {
    // Stays empty if the callback was never called, which keeps "no answer" apart from a refusal.
    std::optional<bool> succeeded;
    std::string sku;
    int framesLater = -1;
  };
  // Runs a purchase and then the given number of frames. With 0 frames, only a callback made
  // inside BuySku itself can be recorded.
  Outcome Buy(const std::string& sku, int frames = 2) {
    // The outcome and the counter are shared with the callback, because it may still be waiting
    // when Buy returns; references to locals would then point at nothing.
    auto o = std::make_shared<Outcome>();
    auto counter = std::make_shared<int>(0);
    ShopManagerBase::BuySku(sku, false, false, [o, counter](const std::string& s, bool ok) {
      o->sku = s;
      o->succeeded = ok;
      o->framesLater = *counter;
    });
    for (int i = 0; i < frames; ++i) {
      // Raised before the frame runs, so an answer in the first frame after the purchase records 1
      // and an answer given inside BuySku records 0.
      ++*counter;
      Frames(1);
    }
    return *o;
  }
  static void Own(std::initializer_list<int> ids) {
    for (int n : ids) SaveWrapper::SetInt("Upgrade" + std::to_string(n), 1);
  }
  // Belongs to its game object. Once a test destroys that object the pointer must not be used
  // again.
  ShopManagerBase* service = nullptr;
};
}  // namespace

TEST_F(ShopTest, TheCatalogueAndItsBankedPrices) {
  std::vector<InAppItem> items = ShopManagerBase::FillInAppItems();
  // Stops the test on a wrong size, since the lines below index up to 21.
  ASSERT_EQ(items.size(), 22u);
  EXPECT_EQ(items[0].sku, "cash_1");
  EXPECT_EQ(items[8].sku, "cash_6");
  EXPECT_EQ(items[21].sku, "anyunit_3");
  EXPECT_FALSE(items[5].consumable);  // cheap_upgr
  EXPECT_TRUE(items[16].consumable);  // shield_1

  // A whole thousand, rounded up once the hundreds reach one.
  for (auto [sku, price] : std::vector<std::pair<const char*, int>>{{"cash_1", 50000},
                                                                    {"cash_2", 75000},
                                                                    {"cash_3", 100000},
                                                                    {"cash_6", 225000},
                                                                    {"hero_3", 125000},
                                                                    {"shield_3", 150000},
                                                                    {"no_such_item", 50000}})
    EXPECT_EQ(ShopManagerBase::GetSkuInappsForGoldPrice(sku), price) << sku;
  // The same price as in the table above, written for display with a dollar sign and thousands
  // separators.
  EXPECT_EQ(ShopManagerBase::GetSkuRealPrice("cash_3"), "$100,000");

  // Looked up ignoring case; an unknown id stands for itself.
  const InAppItem* capitals = ShopManagerBase::GetSkuItem("CASH_1");
  // The pointer is read on the next line, so a failed lookup has to end the test here.
  ASSERT_TRUE(capitals);
  EXPECT_EQ(capitals->sku, "cash_1");
  EXPECT_EQ(ShopManagerBase::GetSkuName("apc"), "APC line");
  EXPECT_EQ(ShopManagerBase::GetSkuDescription("mystery"), "mystery");
  EXPECT_FALSE(ShopManagerBase::GetSkuIsConsumable("mystery"));
  // Of two prices parted by a slash the item keeps the first.
  EXPECT_EQ(InAppItem("x", true, "1.99/2.49", "n", "d").price, "1.99");

  DestroyImmediate(service->gameObject());
  // The price text needs the live service and is empty without it.
  EXPECT_EQ(ShopManagerBase::GetSkuRealPrice("cash_3"), "");
}

TEST_F(ShopTest, PurchasesTakeTheBankAndCallBackAFrameLater) {
  SaveWrapper::SetInt("Cash", 80000);
  int flushes = PlayerPrefs::flushCount();
  Outcome o = Buy("cash_1");
  EXPECT_EQ(o.succeeded, true);
  EXPECT_EQ(o.sku, "cash_1");
  EXPECT_EQ(o.framesLater, 1);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 60000);  // 80000 - 50000 + 30000
  EXPECT_GT(PlayerPrefs::flushCount(), flushes);

  // The bank holds exactly the price of shield_2, so the purchase must pass and leave 0. It adds
  // 15 shields to the 2 already there, and the change counter goes from nothing to 1.
  SaveWrapper::SetInt("Cash", 100000);
  SaveWrapper::SetInt("Shield", 2);
  EXPECT_EQ(Buy("shield_2").succeeded, true);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
  EXPECT_EQ(SaveWrapper::GetInt("Shield"), 17);
  EXPECT_EQ(SaveWrapper::GetInt("OtherSaveChanges"), 1);

  // Too little: nothing changes, and the refusal comes a frame later too.
  SaveWrapper::SetInt("Cash", 49999);
  o = Buy("anyunit_1");
  EXPECT_EQ(o.succeeded, false);
  EXPECT_EQ(o.framesLater, 1);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 49999);
  // Checks that the key is absent, not merely 0: a refused purchase writes nothing at all.
  EXPECT_FALSE(SaveWrapper::HasKey("AnyUnit"));

  // Without the service there is nobody to run the purchase: refused at once.
  DestroyImmediate(service->gameObject());
  SaveWrapper::SetInt("Cash", 90000);
  // Run with 0 frames, so an answer being there at all proves that it came within the call.
  o = Buy("cash_1", 0);
  EXPECT_EQ(o.succeeded, false);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 90000);
}

TEST_F(ShopTest, AnIdThatIsNoItemOrAnOwnedItemIsRefusedWithoutCharging) {
  SaveWrapper::SetInt("Cash", 500000);
  // "Cash_1" and "HERO_1" differ from real items only in case. GetSkuItem would find them, but a
  // purchase needs the exact id.
  for (const char* sku : {"Cash_1", "HERO_1", "gold_in_nomal", "free_money", ""}) {
    Log::ClearCaptured();
    EXPECT_EQ(Buy(sku).succeeded, false) << sku;
    EXPECT_TRUE(Log::Contains("is not an item of the shop")) << sku;
  }
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 500000);
  // Upgrade 401 is what hero_1 grants, so this catches a "HERO_1" that was refused and granted all
  // the same.
  EXPECT_FALSE(UpgradeManager::Has(401));

  EXPECT_EQ(Buy("hero_1").succeeded, true);
  // 500000 - 75000. The later refusals are measured against this sum.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 425000);
  EXPECT_EQ(Buy("hero_1").succeeded, false);  // a second hero would be paid for nothing
  EXPECT_TRUE(Log::Contains("\"hero_1\" is owned already"));
  // The pack grants six upgrades, but these three are enough to make it count as owned, so buying
  // it is refused.
  Own({140, 141, 142});  // the carrier line, bought upgrade by upgrade
  EXPECT_EQ(Buy("apc").succeeded, false);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 425000);
  // What can be bought again can be bought again.
  EXPECT_EQ(Buy("shield_1").succeeded, true);
  EXPECT_EQ(Buy("shield_1").succeeded, true);
  // Two purchases of 5 each; shields are never "owned", so the second one is not blocked.
  EXPECT_EQ(SaveWrapper::GetInt("Shield"), 10);
}

TEST_F(ShopTest, EveryItemGrantsItsRowAndTellsARunningBattle) {
  std::vector<ShopManagerBase::BattleRefresh> refreshed;
  // Takes the place of the running battle and records each notice, so the test can tell which part
  // of the battle screen was told to refresh.
  ShopManagerBase::refreshBattle = [&](ShopManagerBase::BattleRefresh r) {
    refreshed.push_back(r);
  };
  using R = ShopManagerBase::BattleRefresh;
  // One row of what an item must do: the upgrades it sets, the keys and their values afterwards,
  // and the battle notice. An empty refresh means that no notice may be sent.
  struct Case {
    const char* sku;
    std::vector<int> upgrades;
    std::vector<std::pair<const char*, int>> keys;
    std::optional<R> refresh;
  };
  const Case cases[] = {
      {"map_pack_1", {110, 170}, {{"shopMapPack1", 173}}, std::nullopt},
      {"cheap_upgr", {}, {{"shopCheapUpgrades", 173}}, std::nullopt},
      {"commanders", {240, 241, 242, 243}, {}, R::RecruitButtons},
      {"hero_2", {402}, {}, R::RecruitButtons},
      {"airstrike",
       {101, 48, 49, 50, 102, 103, 104},
       {{"shopUpgrAirstrike", 1}},
       R::AirstrikeButton},
      {"apc", {140, 143, 144, 141, 145, 142}, {{"shopUpgrAPC", 1}}, R::RecruitButtons},
      {"tesla", {151, 155, 152, 153, 154}, {{"shopUpgrTesla", 1}}, R::RecruitButtons},
      {"cash_4", {}, {{"Cash", 200000}}, std::nullopt},
      {"anyunit_3", {}, {{"AnyUnit", 30}, {"OtherSaveChanges", 1}}, R::AnyUnitUI},
      {"shield_3", {}, {{"Shield", 30}, {"OtherSaveChanges", 1}}, R::ShieldUI},
  };
  for (const Case& c : cases) {
    // Emptied for each item, so the expected values are what the item itself adds: Cash 200000 for
    // cash_4 is the grant counted from 0.
    PlayerPrefs::DeleteAll();
    refreshed.clear();
    // Read after the wipe, so a flush caused by clearing the store would not be counted as one of
    // the grant's.
    int flushes = PlayerPrefs::flushCount();
    ShopManagerBase::AddPurchasedSku(c.sku, false);
    for (int id : c.upgrades) EXPECT_TRUE(UpgradeManager::Has(id)) << c.sku << " " << id;
    for (auto [key, value] : c.keys)
      EXPECT_EQ(SaveWrapper::GetInt(key), value) << c.sku << " " << key;
    EXPECT_EQ(refreshed.size(), c.refresh ? 1u : 0u) << c.sku;
    // The size check above does not stop the test, so the list has to be tested again before its
    // first entry is read.
    if (c.refresh && !refreshed.empty()) {
      EXPECT_EQ(refreshed[0], *c.refresh) << c.sku;
    }
    EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1) << c.sku;
  }
  // The old id grants nothing quietly; any other unknown id says so. Both save.
  Log::ClearCaptured();
  ShopManagerBase::AddPurchasedSku("gold_in_nomal", false);
  EXPECT_FALSE(Log::Contains("nothing to grant"));
  ShopManagerBase::AddPurchasedSku("Cash_1", false);
  EXPECT_TRUE(Log::Contains("Shop: nothing to grant for the item \"Cash_1\""));
  // "Cash_1" must not fall through to the cash_1 grant: ids are matched by exact case here as
  // well.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
}

TEST_F(ShopTest, TheOwnedItemTestReadsTheStoreAlone) {
  Own({140, 141});
  EXPECT_FALSE(ShopManagerBase::IsOwned("apc"));
  Own({142});
  EXPECT_TRUE(ShopManagerBase::IsOwned("apc"));
  Own({48, 49, 50});
  EXPECT_FALSE(ShopManagerBase::IsOwned("airstrike"));
  // Three of the airstrike upgrades do not make the pack; this fourth one does.
  Own({104});
  EXPECT_TRUE(ShopManagerBase::IsOwned("airstrike"));
  EXPECT_FALSE(ShopManagerBase::IsOwned("commanders"));
  // One commander is enough to own the set, although the item grants four.
  Own({240});
  EXPECT_TRUE(ShopManagerBase::IsOwned("commanders"));
  // Cash has no lasting mark in the store, so it can never be owned; asking is answered with false
  // and a log line.
  EXPECT_FALSE(ShopManagerBase::IsOwned("cash_1"));
  EXPECT_TRUE(Log::Contains("Owned-item test of an unknown shop item \"cash_1\""));
}

TEST_F(ShopTest, OneServiceOutlivesTheScenes) {
  GameObject* second = CreateGameObject("Another");
  second->AddComponent<ShopManagerBase>();
  // The second service takes its whole object away with it, and the frame gives that removal time
  // to happen.
  Frames(1);
  EXPECT_EQ(ShopManagerBase::instance, service);
  EXPECT_FALSE(GameObject::Find("Another"));
  SceneManager::LoadScene("uitest");
  EXPECT_EQ(ShopManagerBase::instance, service);
  DestroyImmediate(service->gameObject());
  // The static pointer has to be cleared with the service, or later calls would reach a destroyed
  // component.
  EXPECT_EQ(ShopManagerBase::instance, nullptr);
}
