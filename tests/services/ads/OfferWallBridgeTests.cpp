#include <gtest/gtest.h>

#include "engine/ads/SimulatedOfferWallSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "services/ads/AdUnits.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/services/AdsTestSupport.h"
#include "toolkit/Platform.h"

using namespace engine;
using gwtest::AdsTest;

namespace {
class OfferWallBridgeTest : public AdsTest {
 protected:
  using Wall = engine::ads::SimulatedOfferWallSdk;
  static Wall& wall() { return Wall::Get(); }

  // The service on a device profile, with the object that carries the SDK (unless
  // `withHolder` is false), stepped until its start-up ended.
  AdsManager* Start(const char* profile = "phone", const std::string& config = "",
                    bool withHolder = true) {
    Device::UseProfile(profile);
    if (!config.empty()) GameConfig::LoadedConfigFromNet(config);
    GameObject* g = CreateGameObject("Ads");
    holder = nullptr;
    if (withHolder) {
      holder = CreateGameObject("OfferWallSdk");
      holder->transform()->SetParent(g->transform());
      holder->SetActive(false);
    }
    ads = g->AddComponent<AdsManager>();
    ads->offerWallObject = holder;
    Frames(8);
    return ads;
  }
  // A restart of the game: the process goes (answers on their way are lost), the stored
  // preferences and the network's balance stay.
  AdsManager* Restart() {
    DestroyImmediate(ads->gameObject());
    wall().Crash();
    RestartStore();
    return Start();
  }
  GameObject* holder = nullptr;
};
}  // namespace

TEST_F(OfferWallBridgeTest, TheBridgeRunsOnlyOnAPhoneWithItsObjectAndTheSwitchOn) {
  struct Case {
    const char* profile;
    const char* config;
    bool holder;
    bool enabled;
  } cases[] = {
      {"phone", "", true, true},
      {"pc", "", true, false},        // Google Play Games on PC
      {"chromeos", "", true, false},  // ChromeOS
      {"phone", "Android_NetworkOfferWallEnabled=0", true, false},
      {"phone", "Android_NetworkOfferWallEnabled=1", true, true},
      {"phone", "", false, false},  // no object for the SDK
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " [" + c.config + "] holder " +
                 (c.holder ? "yes" : "no"));
    wall().contentAvailable = true;
    Start(c.profile, c.config, c.holder);
    EXPECT_EQ(ads->networkOfferWallEnabled, c.enabled);
    EXPECT_EQ(ads->networkInitialized, c.enabled);
    EXPECT_EQ(wall().connectKeys.size(), c.enabled ? 1u : 0u);
    if (c.holder) {
      EXPECT_EQ(holder->activeSelf(), c.enabled);
    }
    EXPECT_EQ(AdsManager::IsOfferWallAvailable(), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(wall().connectKeys[0], AdUnits::offerWallKeyAndroid);
      EXPECT_EQ(wall().placementsCreated, std::vector<std::string>{"Offerwall"});
    }
    DestroyImmediate(ads->gameObject());
    EXPECT_FALSE(wall().noticesRegistered());
    Wall::Reset();
    Device::Reset();
    Platform::ResetForTests();
    GameConfig::ResetForTests();
  }
}

TEST_F(OfferWallBridgeTest, ClosingTheWallAsksTheBalanceAndBanksItOnceWhenSpent) {
  wall().contentAvailable = true;
  Start();
  ASSERT_TRUE(AdsManager::IsOfferWallAvailable());
  EXPECT_EQ(wall().balanceQueries, 1);  // asked once at the placement's creation
  AdsManager::ShowOfferWall();
  Frames(2);
  EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());
  // Two offers completed while the wall was up, then the player closes it.
  wall().Earn(700);
  Frames(2);
  wall().Earn(300);
  Frames(2);
  wall().Dismiss();
  Frames(2);
  EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
  EXPECT_TRUE(AdsManager::IsOfferWallAvailable());  // new content came
  EXPECT_EQ(wall().contentRequests, 2);
  Seconds(6);
  EXPECT_GE(wall().balanceQueries, 2);
  EXPECT_EQ(wall().spends, std::vector<int>{1000});
  EXPECT_EQ(wall().balance, 0);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1000);
  EXPECT_FALSE(SaveWrapper::HasKey(AdUnits::offerWallPendingCreditKey));
  // Saved at once: a restart finds the cash.
  RestartStore();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1000);
}

TEST_F(OfferWallBridgeTest, WithoutTheNetworksWallThePlayerStillGetsTheBalance) {
  wall().contentAvailable = true;
  wall().balance = 300;
  SaveWrapper::SetInt("Cash", 50);
  Start("phone", "Android_OfferwallFromNetwork=0");
  EXPECT_FALSE(AdsManager::IsOfferWallAvailable());
  AdsManager::ShowOfferWall();
  Frames(2);
  EXPECT_EQ(wall().shows, 0);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 350);
}

TEST_F(OfferWallBridgeTest, NothingIsSpentOfAnEmptyBalanceNorBeforeAConnection) {
  for (int balance : {0, -5}) {
    wall().balance = balance;
    Start();
    Seconds(2);
    EXPECT_EQ(wall().balanceQueries, 1);
    EXPECT_TRUE(wall().spends.empty());
    DestroyImmediate(ads->gameObject());
    Wall::Reset();
  }
  // A failed connection: no placement, no balance, never available.
  wall().contentAvailable = true;
  wall().balance = 500;
  wall().connectError = Wall::Error{4, "Invalid key"};
  Start();
  Seconds(10);
  EXPECT_FALSE(ads->networkConnected);
  EXPECT_TRUE(wall().placementsCreated.empty());
  EXPECT_EQ(wall().balanceQueries, 0);
  EXPECT_FALSE(AdsManager::IsOfferWallAvailable());
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
}

TEST_F(OfferWallBridgeTest, AFailedSpendCreditsNothingAndTheBalanceIsSpentLater) {
  wall().balance = 400;
  wall().failSpends = 1;
  Start();
  EXPECT_EQ(wall().spends, std::vector<int>{400});
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
  EXPECT_EQ(ads->networkSpentRequested, 0);
  EXPECT_FALSE(SaveWrapper::HasKey(AdUnits::offerWallPendingCreditKey));
  // The next earned currency asks again one second later; the whole balance goes then.
  wall().Earn(100);
  Frames(2);
  EXPECT_EQ(wall().balanceQueries, 1);
  Seconds(1.1f);
  EXPECT_EQ(wall().balanceQueries, 2);
  EXPECT_EQ(wall().spends, (std::vector<int>{400, 500}));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 500);
}

TEST_F(OfferWallBridgeTest, ABalanceWhileASpendIsUnderWayIsIgnored) {
  wall().balance = 200;
  wall().loseSpends = true;  // the spend's answer never comes
  Start();
  ASSERT_EQ(wall().spends, std::vector<int>{200});
  ASSERT_EQ(ads->networkSpentRequested, 200);
  wall().Earn(50);  // the balance is asked again while the spend is on its way
  Seconds(2);
  EXPECT_EQ(wall().balanceQueries, 2);
  EXPECT_EQ(wall().spends, std::vector<int>{200});
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
}

TEST_F(OfferWallBridgeTest, ASpendCutShortByTheProcessDyingIsCreditedOnceAtTheNextStart) {
  // The spend reached the network, the game died before its answer.
  wall().balance = 600;
  wall().latencyFrames = 20;
  Start();
  for (int i = 0; i < 200 && wall().spends.empty(); ++i) Frames(1);
  ASSERT_EQ(wall().spends, std::vector<int>{600});
  ASSERT_EQ(wall().balance, 0);
  ASSERT_EQ(SaveWrapper::GetInt("Cash"), 0);
  wall().latencyFrames = 1;
  Restart();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 600);
  EXPECT_FALSE(SaveWrapper::HasKey(AdUnits::offerWallPendingCreditKey));
  Restart();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 600);

  // The spend never reached the network: the balance is spent again, and paid once.
  wall().balance = 250;
  wall().loseSpends = true;
  Restart();
  ASSERT_EQ(SaveWrapper::GetInt(AdUnits::offerWallPendingCreditKey), 250);
  wall().loseSpends = false;
  Restart();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 850);
  EXPECT_EQ(wall().balance, 0);
}

TEST_F(OfferWallBridgeTest, TheRewardsScreenOffersTheWallOnlyWhileItHasContent) {
  Device::UseProfile("phone");
  wall().contentAvailable = true;
  SceneManager::LoadScene("start");
  Frames(8);
  SceneManager::LoadScene("getMoney");
  Frames(2);
  GameObject* offers = GameObject::Find("VideoCash/Offers");
  ASSERT_TRUE(offers);
  EXPECT_TRUE(offers->activeSelf());
  // A tap on the button (the UI camera shows 10 units from the bottom to the top).
  float unit = Screen::height() / 10.0f;
  Input::SetMousePosition(
      {Screen::width() / 2 + unit * -5.5f, Screen::height() / 2 + unit * -0.7f});
  Input::SetMouseButton(0, true);
  Frames(1);
  Input::SetMouseButton(0, false);
  Frames(2);
  EXPECT_EQ(wall().shows, 1);
  EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());
  EXPECT_FALSE(Log::Contains("has no receiver"));
  // Its content used, the button goes until new content is ready.
  wall().contentAvailable = false;
  wall().Dismiss();
  Seconds(1);
  EXPECT_FALSE(offers->activeSelf());
}
