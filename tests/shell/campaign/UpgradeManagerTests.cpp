/*
 * Checks the upgrade screen and the rules behind it: buying with the banked cash, prerequisites,
 * counts per block of ids, and the readers that turn owned ids into battle values. Ownership lives
 * in the store as "Upgrade" plus the id, and the screen, the counts and the readers all work from
 * those keys. A test places upgrade objects with Offer, calls Screen so that the manager collects
 * them as numbered records, and then buys or asks by record number. The order matters, because
 * collecting happens inside Screen. The last tests need no screen and read the store through
 * UpgradeEffects.
 */
#include "shell/campaign/UpgradeManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/support/GameTest.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// Stands in for the screen's refresh receiver.
class RefreshProbe : public Component {
 public:
  // Counts the refresh messages, so a test can tell a purchase that changed the screen from one
  // that did nothing.
  int refreshed = 0;
  void UpdateButtons() { ++refreshed; }
  static void Describe(TypeBuilder<RefreshProbe>& t) {
    t.Message("UpdateButtons", &RefreshProbe::UpdateButtons);
  }
};

// Builds a small upgrade screen from scene-like objects. Store values that affect the screen, such
// as the discount, are set by the tests before Screen is called.
class UpgradeManagerTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Registered before any screen is built, so that the message name given in Describe leads to
    // the probe's method.
    Register<RefreshProbe>("RefreshProbe");
  }
  // An upgrade object of a screen, as the scene places it.
  static UpgradeSetup* Offer(int id, int price, int prev = -1, std::string sku = "") {
    GameObject* go = CreateGameObject("Upgrade" + std::to_string(id));
    go->tag = "Upgrade";
    auto* r = go->AddComponent<UpgradeSetup>();
    // The id is the stored upgrade, or -1 for a shop item, which is named by its sku instead. A
    // prev of -1 means that no other upgrade is needed first.
    r->uIndex = id;
    r->uPrice = price;
    r->uPrev = prev;
    r->premium_sku = std::move(sku);
    return r;
  }
  // Call it after the Offer calls it should see. The records come out in the order of those calls,
  // so Upgrade(1) means the second offer and not upgrade id 1.
  UpgradeManager* Screen() {
    GameObject* go = CreateGameObject("Upgrades");
    // The probe sits on the manager's own object, where messages sent to that object reach it.
    probe = go->AddComponent<RefreshProbe>();
    auto* m = go->AddComponent<UpgradeManager>();
    m->CollectRecords();
    return m;
  }
  static void Own(std::initializer_list<int> ids) {
    for (int n : ids) SaveWrapper::SetInt("Upgrade" + std::to_string(n), 1);
  }
  // Null until Screen has run, and owned by the screen's object.
  RefreshProbe* probe = nullptr;
};
}  // namespace

TEST_F(UpgradeManagerTest, DiscountedPurchaseAtExactlyThePrice) {
  // This stored value switches on the 0.8 price factor, so an upgrade priced at 1000 costs 800.
  SaveWrapper::SetInt("shopCheapUpgrades", 173);
  SaveWrapper::SetInt("Cash", 799);
  Offer(5, 1000);
  UpgradeManager* m = Screen();
  EXPECT_FLOAT_EQ(m->priceMul, 0.8f);
  EXPECT_EQ(UpgradeManager::uNum, 1);

  m->Upgrade(0);  // 800 needed, 799 banked
  EXPECT_FALSE(UpgradeManager::Has(5));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 799);
  // A refused purchase must not refresh the screen either.
  EXPECT_EQ(probe->refreshed, 0);

  SaveWrapper::SetInt("Cash", 800);
  // Taken after the test's own writes, so the single flush expected below is the purchase's.
  int flushes = PlayerPrefs::flushCount();
  m->Upgrade(0);
  EXPECT_TRUE(UpgradeManager::Has(5));
  EXPECT_EQ(SaveWrapper::GetInt("Upgrade5"), 1);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  EXPECT_EQ(probe->refreshed, 1);

  SaveWrapper::SetInt("Cash", 5000);
  m->Upgrade(0);  // already owned: nothing
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 5000);
  EXPECT_EQ(probe->refreshed, 1);
}

TEST_F(UpgradeManagerTest, PurchaseKeepsTheLowDigitsOfALargeBank) {
  SaveWrapper::SetInt("shopCheapUpgrades", 173);
  SaveWrapper::SetInt("Cash", 100000001);  // above 2^24: a float would give 99999200
  Offer(7, 1000);
  Offer(8, 1234);
  UpgradeManager* m = Screen();
  m->Upgrade(0);
  // 100000001 - 800 = 99999201: the last digit survives because the sum is not worked out in
  // float.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 99999201);
  m->Upgrade(1);  // 0.8 x 1234 = 987.2: the fraction is dropped from what is left
  // 99999201 - 987.2 = 99998213.8, stored as 99998213, so the price works out as 988 and never in
  // the buyer's favour.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 99998213);
}

TEST_F(UpgradeManagerTest, PurchaseMessagesAndRefusedRecords) {
  SaveWrapper::SetInt("Cash", 10000);
  // Neither of the first two offers may be bought through Upgrade: one has no price, the other is
  // a shop item without an upgrade id. Only the third is an ordinary purchase.
  Offer(10, 0);
  Offer(-1, 500, -1, "apc");
  Offer(12, 600);
  UpgradeManager* m = Screen();
  EXPECT_FLOAT_EQ(m->priceMul, 1.0f);

  m->Upgrade(0);
  m->Upgrade(1);
  // One line for each refused record, and the bank is untouched after both.
  EXPECT_EQ(Log::Count("Shouldn't enter here"), 2);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 10000);
  // Only records 0 to 2 exist. A number past the end is logged and does not read outside the list.
  m->Upgrade(7);
  EXPECT_TRUE(Log::Contains("UpgradeManager: no upgrade record 7"));

  // The dialog's buy button sends "Upgrade" without an argument.
  m->numToUpgrade = 2;
  // Without an argument the manager uses numToUpgrade, here record 2, which is upgrade 12 at 600:
  // 10000 - 600 = 9400.
  m->gameObject()->SendMessage("Upgrade");
  EXPECT_TRUE(UpgradeManager::Has(12));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 9400);
}

TEST_F(UpgradeManagerTest, CanUpgradeFollowsThePrerequisiteAndShopItems) {
  // Record 0 stands alone, record 1 needs upgrade 31 first, record 2 is a pack that can be owned,
  // and record 3 is cash, which can be bought again and again.
  Offer(31, 500);
  Offer(32, 900, 31);
  Offer(-1, 0, -1, "apc");
  Offer(-1, 0, -1, "cash_2");
  UpgradeManager* m = Screen();
  EXPECT_TRUE(m->CanUpgrade(0));
  EXPECT_FALSE(m->CanUpgrade(1));
  // With false as the second argument the prerequisite is left out of the question, so record 1
  // passes although 31 is not owned.
  EXPECT_TRUE(m->CanUpgrade(1, false));
  EXPECT_TRUE(m->CanUpgrade(2));
  EXPECT_FALSE(m->Upgraded(2));
  EXPECT_TRUE(m->CanUpgrade(3));  // repeatable
  EXPECT_FALSE(m->Upgraded(3));

  Own({31, 140, 141, 142});  // three APC upgrades bought one by one own the pack
  // An owned upgrade can no longer be bought, while owning it opens record 1, which depends on it.
  EXPECT_FALSE(m->CanUpgrade(0));
  EXPECT_TRUE(m->Upgraded(0));
  EXPECT_TRUE(m->CanUpgrade(1));
  EXPECT_TRUE(m->Upgraded(2));
  EXPECT_FALSE(m->CanUpgrade(2));
  EXPECT_TRUE(m->CanUpgrade(3));
  // A record number that does not exist gives false instead of reading past the list.
  EXPECT_FALSE(m->CanUpgrade(9));
}

TEST_F(UpgradeManagerTest, CountsPerBlock) {
  // Blocks are 200 ids wide, and the ids are chosen at the edges: 1 and 199 fall in block 0, 200
  // and 399 in block 1, 401 and 404 in block 2. 600 lies beyond and is counted in none of them.
  Own({1, 199, 200, 399, 401, 404, 600});
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(0), 2);
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(1), 2);
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(2), 2);
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(-1), 0);
  // 20000000 x 200 is 4000000000, more than an int holds, so the block number must not be
  // multiplied out carelessly.
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(20000000), 0);  // ids past the int range

  // Block 2 adds the owned shop items.
  SaveWrapper::SetInt("shopCheapUpgrades", 173);
  SaveWrapper::SetInt("shopMapPack1", 173);
  Own({240, 151, 152, 153});  // commanders; tesla by three of its upgrades
  // The two heroes 401 and 404, plus cheap upgrades, the map pack, the commanders and tesla.
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(2), 2 + 4);
  Own({48, 49, 50});  // three of seven airstrike upgrades: not the pack
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(2), 6);
  // The fourth airstrike upgrade makes the pack count as owned, which takes block 2 from 6 to 7.
  Own({101});
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(2), 7);

  EXPECT_EQ(UpgradeManager::GetAllUpgradesCount(0), 120);
  EXPECT_EQ(UpgradeManager::GetAllUpgradesCount(1), 43);
  EXPECT_EQ(UpgradeManager::GetAllUpgradesCount(2), 10);
  EXPECT_EQ(UpgradeManager::GetAllUpgradesCount(3), 0);
  Platform::noAds = true;  // the map pack is not on offer
  // The map pack drops out of the owned count, 7 - 1, although its key is still stored. The totals
  // must shrink as well, or a full collection could never be reached.
  EXPECT_EQ(UpgradeManager::GetUpgradesCount(2), 6);
  EXPECT_EQ(UpgradeManager::GetAllUpgradesCount(0), 118);
  EXPECT_EQ(UpgradeManager::GetAllUpgradesCount(2), 9);
}

TEST_F(UpgradeManagerTest, ClearingAScreenLeavesTheOtherBlocks) {
  Offer(3, 100);
  Offer(4, 100);
  Offer(-1, 100, -1, "tesla");
  // 5 is owned but not offered on this screen, and 203 and 401 belong to other blocks. Clearing
  // must touch only the ids the screen has records for, here 3 and 4.
  Own({3, 4, 5, 203, 401});
  UpgradeManager* m = Screen();
  int flushes = PlayerPrefs::flushCount();
  m->DeactivateAllUpdates();
  EXPECT_FALSE(UpgradeManager::Has(3));
  EXPECT_FALSE(UpgradeManager::Has(4));
  EXPECT_TRUE(UpgradeManager::Has(5));
  EXPECT_TRUE(UpgradeManager::Has(203));
  EXPECT_TRUE(UpgradeManager::Has(401));
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  // The two removed upgrades share one flush and one refresh.
  EXPECT_EQ(probe->refreshed, 1);

  flushes = PlayerPrefs::flushCount();
  m->gameObject()->SendMessage("ActivateAllUpdates");
  // The 3 counts all records, including the shop item, which has no upgrade id of its own.
  EXPECT_TRUE(Log::Contains("UpgradeAll 3"));
  EXPECT_TRUE(UpgradeManager::Has(3));
  EXPECT_TRUE(UpgradeManager::Has(4));
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes);  // written, not saved
}

TEST_F(UpgradeManagerTest, EveryReadIdHasOneRowInTheBattleRanges) {
  // Collects the ids of all rows. An insert that reports "already there" means two rows claim the
  // same id.
  std::set<int> seen;
  for (const UpgradeEffects::Row& r : UpgradeEffects::Rows()) {
    EXPECT_FALSE(r.reader.empty());
    for (int id : r.ids) {
      EXPECT_TRUE(seen.insert(id).second) << "id " << id << " in two rows";
      // An id outside these ranges has no place in the table. 171 is just past the first range,
      // which is why Find gives null for it below.
      EXPECT_TRUE((id >= 1 && id <= 170) || (id >= 200 && id <= 243) || (id >= 401 && id <= 404))
          << id;
    }
  }
  EXPECT_EQ(UpgradeEffects::Find(9)->reader, "MaxTeamSize");
  EXPECT_EQ(UpgradeEffects::Find(120)->reader, "ExtraDynamite");
  EXPECT_EQ(UpgradeEffects::Find(0), nullptr);
  EXPECT_EQ(UpgradeEffects::Find(171), nullptr);
}

TEST_F(UpgradeManagerTest, ReadersTakeTheStrongestOwnedIdOrAdd) {
  // Nothing owned: the defaults.
  EXPECT_EQ(UpgradeEffects::StartCashUpgraded(), 200);
  EXPECT_EQ(UpgradeEffects::MaxTeamSize(), 3);
  EXPECT_EQ(UpgradeEffects::ExtraGrenades(), 0);
  EXPECT_EQ(UpgradeEffects::BoxGrenades(), 2);
  EXPECT_EQ(UpgradeEffects::BulldozerPrice(), 100000);
  EXPECT_FALSE(UpgradeEffects::AirstrikeOffered());
  EXPECT_EQ(UpgradeEffects::APCDamage(400), 400);
  EXPECT_EQ(UpgradeEffects::SpotUpgrade2Price(1500), 1500);
  EXPECT_EQ(UpgradeEffects::TeslaHits(), 2);
  EXPECT_FLOAT_EQ(UpgradeEffects::TeslaRangePlus(), 0.0f);

  // One mixed set for all the checks below. Where several ids feed one reader, owning them
  // together shows whether it adds them or takes the strongest.
  Own({15,  16,  25,  120, 39,  86,  71,  72,  1,  4,   221, 9,
       111, 112, 143, 144, 162, 152, 154, 102, 41, 169, 201, 202});
  // A reader that added its ids would give 3 here; the strongest one alone gives 2.
  EXPECT_EQ(UpgradeEffects::ExtraGrenades(), 2);  // not 3
  EXPECT_EQ(UpgradeEffects::ExtraDynamite(), 2);  // these two add
  EXPECT_FLOAT_EQ(UpgradeEffects::SentryDamageMul(), 2.0f);
  EXPECT_EQ(UpgradeEffects::SupplyBoxInterval(), 120);
  EXPECT_EQ(UpgradeEffects::StartCashUpgraded() + UpgradeEffects::StartCashExtra(), 3000);
  EXPECT_EQ(UpgradeEffects::MaxTeamSize(), 32);
  EXPECT_EQ(UpgradeEffects::BulldozerPrice(), 1500);
  EXPECT_FLOAT_EQ(UpgradeEffects::BulldozerSpeedMul(), 1.2f);
  EXPECT_EQ(UpgradeEffects::APCDamage(400), 850);
  EXPECT_EQ(UpgradeEffects::SpotUpgrade2Price(1500), 1000);
  // Stays at the price passed in, while the spot 2 price above drops from 1500 to 1000: each of
  // the two prices depends on its own upgrade.
  EXPECT_EQ(UpgradeEffects::SpotUpgrade3Price(3000), 3000);
  EXPECT_EQ(UpgradeEffects::TeslaHits(), 5);
  EXPECT_FLOAT_EQ(UpgradeEffects::TeslaRangePlus(), 2.0f);
  EXPECT_TRUE(UpgradeEffects::AirstrikeOffered());  // a cheaper airstrike brings the button
  EXPECT_EQ(UpgradeEffects::AirstrikePrice(), 400);
  EXPECT_EQ(UpgradeEffects::UpgradePricePercent(), 50);
  EXPECT_FLOAT_EQ(UpgradeEffects::SellPriceMul(), 0.9f);  // 169 is not a sell factor
  EXPECT_EQ(UpgradeEffects::MaxTimeScaleI(), 6);
  EXPECT_EQ(UpgradeEffects::SpeedLabelLastStep(), 5);

  MissionManager::difficulty = 2;
  // The 32 read above falls back to the default of 3 as soon as the mode is 2, with the same ids
  // still owned.
  EXPECT_EQ(UpgradeEffects::MaxTeamSize(), 3);  // mode 2 whatever is owned
}

TEST_F(UpgradeManagerTest, RecruitButtonsUnlockByTheirIds) {
  Own({231, 10, 404});
  // Types 0 and 18 are open without an upgrade, others only with their id stored. -1 and 32 lie
  // outside the known types and must answer false without reading past the table.
  struct Case {
    int type;
    bool unlocked;
  } cases[] = {{0, true},  {18, true},  {1, true},   {2, false},  {19, true}, {20, false},
               {31, true}, {28, false}, {24, false}, {-1, false}, {32, false}};
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeEffects::RecruitUnlocked(c.type), c.unlocked) << "type " << c.type;
  EXPECT_EQ(UpgradeEffects::RecruitUpgradeId(17), 29);
  // -1 means that no upgrade is tied to the type. It does not mean locked: type 18 is unlocked in
  // the table above.
  EXPECT_EQ(UpgradeEffects::RecruitUpgradeId(18), -1);
}
