/*
 * Drives AdsManager through start-up, configuration and the no-ads purchase, and reads the results
 * from the scripted Sdk object, which records consent requests, initialize calls and ad loads.
 * Start-up runs in a fixed order: support check, consent request, SDK initialization, then loads,
 * and the tests stop it at different points of that path. Platform, Sdk and the saved values are
 * shared by the whole process, so a test that starts the service several times resets the Sdk and
 * destroys the old service object between rounds. Time moves only through Frames and Seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/EncryptedPrefs.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/services/AdsTestSupport.h"
#include "toolkit/Platform.h"

using namespace engine;
using gwtest::AdsTest;

// No AdsManager object is created here, so each static call has to cope with a missing instance.
// Queries answer with a neutral value: false, 0 for the display chance and -1 for the remaining
// time.
TEST_F(AdsTest, TheStaticInterfaceIsSafeWithoutAService) {
  gwtest::RewardLog log;
  AdsManager::ShowBanner();
  AdsManager::HideBanner();
  AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 1, 2, log.Callback());
  AdsManager::ShowRewardedInterstitialAd(eVideoRewardType::normal, 1, 2, log.Callback());
  AdsManager::ShowRewardedVideoWithConfirmMessage("t", eVideoRewardType::normal, 0, 0,
                                                  log.Callback());
  // A message without a service must not be answered at all, not even with false, so the callback
  // fails the test on any call.
  AdsManager::ShowMessage("t", [](bool) { FAIL(); });
  AdsManager::ShowQuestionMessage("t", [](bool) { FAIL(); });
  AdsManager::ShowFullScreenAd();
  AdsManager::OnSkipShowRewardedInterstitialAd();
  AdsManager::EditAdsConsentWindow();
  AdsManager::DevTestResetVideoRewardTimer();
  AdsManager::ShowOfferWall();
  // A real subscription would return a token; 0 means nothing was registered. Removing token 1,
  // which was never handed out, must do no harm.
  EXPECT_EQ(AdsManager::AddOnShowFullScreenEvent(nullptr, [](bool) {}), 0);
  AdsManager::RemoveOnShowFullScreenEvent(1);
  EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
  EXPECT_FALSE(AdsManager::IsRewardedVideoLoaded());
  EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), -1);
  EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
  EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
  EXPECT_FALSE(AdsManager::IsFullScreenAdRequested());
  EXPECT_EQ(AdsManager::GetRewardedInterstitialDisplayChancePercent(), 0);
  EXPECT_FALSE(AdsManager::CanShowRewardedInterstitialAd());
  EXPECT_FALSE(AdsManager::DrawShowRewardedInterstitialAd());
  EXPECT_FALSE(AdsManager::IsEditAdsConsentWindowAvailable());
  EXPECT_FALSE(AdsManager::IsOfferWallAvailable());
  // Lets frames pass before the log is read, so that a reward callback put off to a later frame
  // would be caught too.
  Frames(10);
  EXPECT_TRUE(log.calls.empty());
}

// Separates asking from getting: the service initializes and requests rewarded ads, yet none
// arrives, so each query about showing one stays false.
TEST_F(AdsTest, TheShippedNetworkStartsAndFillsNothing) {
  MakeAds();
  EXPECT_TRUE(ads->initialized);
  EXPECT_TRUE(ads->isSupported);
  ASSERT_EQ(sdk().consentRequests.size(), 1u);
  EXPECT_FALSE(sdk().consentRequests[0].tagForUnderAgeOfConsent);
  EXPECT_FALSE(sdk().consentRequests[0].debugSettings);
  EXPECT_EQ(sdk().initializeCalls, 1);
  EXPECT_TRUE(sdk().testDeviceIds.empty());
  EXPECT_TRUE(ads->gameObject()->keptAcrossLoads());
  Seconds(30);
  EXPECT_GT(Loads(Format::Rewarded), 0);
  EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
  EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
  EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
  EXPECT_FALSE(sdk().banner.visible);
  // A second service brought by a later scene removes itself.
  AdsManager* second = CreateGameObject("Ads2")->AddComponent<AdsManager>();
  (void)second;
  // The second object is looked up only after two frames, which gives its removal time to take
  // effect. The first service must still be the registered instance.
  Frames(2);
  EXPECT_EQ(GameObject::Find("Ads2"), nullptr);
  EXPECT_EQ(AdsManager::instance.Get(), ads);
}

// Each case breaks the consent step at another place: the information request, the form, or the
// final permission. All three must leave the SDK uninitialized and no ad requested.
TEST_F(AdsTest, StartUpStopsForGoodOnEachConsentRefusal) {
  struct Case {
    const char* name;
    void (*script)(Sdk&);
  } cases[] = {
      {"consent information error",
       [](Sdk& s) {
         s.consentInfoError = ads::AdError{1, "x"};
       }},
      {"consent form error",
       [](Sdk& s) {
         s.consentFormError = ads::AdError{2, "y"};
       }},
      {"ads may not be requested", [](Sdk& s) { s.canRequestAds = false; }},
  };
  for (const Case& c : cases) {
    // The reset has to come before the script, otherwise the error set for the previous case would
    // still be active and hide what this one does.
    Sdk::Reset();
    c.script(sdk());
    GameObject* g = CreateGameObject("Ads");
    auto* a = g->AddComponent<AdsManager>();
    // Ten seconds is long enough to reveal a retry: a later attempt would show up in
    // initializeCalls or loads.
    Seconds(10);
    EXPECT_FALSE(a->initialized) << c.name;
    EXPECT_EQ(sdk().initializeCalls, 0) << c.name;
    EXPECT_TRUE(sdk().loads.empty()) << c.name;
    EXPECT_FALSE(AdsManager::IsEditAdsConsentWindowAvailable()) << c.name;
    // The service must be gone before the next round, because a new AdsManager removes itself
    // while another one is registered.
    DestroyImmediate(g);
  }
}

// With ads switched off or on another platform, initialized becomes true within one frame while
// isSupported stays false. Code that waits for initialized therefore goes on, and the consent step
// is skipped entirely.
TEST_F(AdsTest, WithoutAdsOrOffAndroidTheServiceIsReadyAtOnceAndShowsNothing) {
  for (int variant = 0; variant < 2; ++variant) {
    // Undoes the switch of the previous round, so that variant 1 tests the platform alone and not
    // together with noAds.
    Platform::ResetForTests();
    if (variant == 0) Platform::noAds = true;
    if (variant == 1) Platform::android = false;
    Sdk::Reset();
    GameObject* g = CreateGameObject("Ads");
    auto* a = g->AddComponent<AdsManager>();
    Frames(1);
    EXPECT_TRUE(a->initialized);
    EXPECT_FALSE(a->isSupported);
    Seconds(10);
    EXPECT_TRUE(sdk().consentRequests.empty());
    EXPECT_TRUE(sdk().loads.empty());
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), -1);
    EXPECT_FALSE(AdsManager::IsEditAdsConsentWindowAvailable());
    DestroyImmediate(g);
  }
}

TEST_F(AdsTest, TestSwitchesReachTheConsentRequestTheSdkAndTheLog) {
  // The consent window can be offered again later only if the SDK has a form, so this is set
  // before the service starts.
  sdk().consentFormAvailable = true;
  MakeAds(
      "Ads_testLog=1\nAds_testDevices=1\nAds_testDevicesConsent=1\nAds_testAreaConsent=2\n"
      "Ads_testAdUnits=1");
  ASSERT_EQ(sdk().consentRequests.size(), 1u);
  const auto& debug = sdk().consentRequests[0].debugSettings;
  ASSERT_TRUE(debug);
  // The two device lists are separate: the consent request carries one hashed id, the SDK itself
  // gets five.
  EXPECT_EQ(debug->testDeviceHashedIds.size(), 1u);
  // The value 2 is the one given by Ads_testAreaConsent, passed on unchanged.
  EXPECT_EQ(debug->debugGeography, 2);
  EXPECT_EQ(sdk().testDeviceIds.size(), 5u);
  EXPECT_TRUE(Log::Contains("Ads: (0.0) isSupported: True testLog: True"));
  EXPECT_TRUE(Log::Contains("Ads: (0.1) Initialized"));
  Seconds(4);
  ASSERT_FALSE(sdk().loads.empty());
  EXPECT_EQ(sdk().loads[0].unitId, "ca-app-pub-3940256099942544/5224354917");  // sample unit
  // The consent form can be opened again from the menu.
  EXPECT_TRUE(AdsManager::IsEditAdsConsentWindowAvailable());
  AdsManager::EditAdsConsentWindow();
  Frames(3);
  EXPECT_EQ(sdk().consentFormsShown, 1);
}

// A percentage of 0 or 100 makes the random draw certain, which lets the table expect exact types.
// The last row sets both keys in conflict and shows that the percentage wins over
// InterstitialRequestType.
TEST_F(AdsTest, RequestTypesFollowTheConfigurationAndAreDrawnAgainOnEachLoad) {
  using T = AdsManager::AdUnitRequestType;
  struct Case {
    const char* config;
    T type;
    bool canUseOptimized;
  } cases[] = {
      {"InterstitialRequestTypePercent=0", T::Standard, false},
      {"InterstitialRequestTypePercent=100", T::Optimized, true},
      {"InterstitialRequestType=1", T::Standard, false},
      {"InterstitialRequestType=0", T::Optimized, true},
      {"InterstitialRequestTypePercent=100\nInterstitialRequestType=1", T::Optimized, true},
  };
  MakeAds();
  for (const Case& c : cases) {
    // Starts from the opposite type, so the expected one can only come from the load on the next
    // line. The third row also shows that a load replaces the earlier configuration: the 100
    // percent of the second row no longer counts.
    ads->interstitialRequestType = c.type == T::Standard ? T::Optimized : T::Standard;
    GameConfig::LoadedConfigFromNet(c.config);
    EXPECT_EQ(ads->interstitialRequestType, c.type) << c.config;
    EXPECT_EQ(ads->interstitialCanUseOptimized, c.canUseOptimized) << c.config;
  }
  GameConfig::LoadedConfigFromNet("RewardedVideoRequestTypePercent=0");
  EXPECT_EQ(ads->rewardedVideoRequestType, T::Standard);
  EXPECT_FALSE(ads->rewardedVideoCanUseOptimized);

  // A reload reads the video clocks again; the interstitial clocks keep their values.
  DateTime stamped = DateTime::FromCivil(2024, 3, 5, 11, 59, 0);
  EncryptedPrefs::SetString("RewardedVideoLastTime", stamped.ToSortable());
  // Text that can't be parsed as a time falls back to DateTime::MinValue, as if no double reward
  // had ever been shown.
  EncryptedPrefs::SetString("DoubleRewardedVideoLastTime", "not a time");
  // Remembered before the reload, to prove that loading new delays doesn't touch the interstitial
  // clock.
  DateTime interstitial = ads->lastShowInterstitialTime;
  GameConfig::LoadedConfigFromNet("RewardedVideoDelaySec=90\nInterstitialAdDelaySec=30");
  EXPECT_EQ(ads->lastShowRewardTime, stamped);
  EXPECT_EQ(ads->lastShowRewardTime4request, stamped);
  EXPECT_EQ(ads->lastShowDoubleRewardTime, DateTime::MinValue());
  EXPECT_EQ(ads->lastShowInterstitialTime, interstitial);
  EXPECT_EQ(ads->showRewardDelaySec, 90);
  EXPECT_EQ(ads->showInterstitialDelaySec, 30);
  // A stored time ahead of the clock counts as now.
  EncryptedPrefs::SetString("RewardedVideoLastTime", "2031-01-01T00:00:00");
  GameConfig::LoadedConfigFromNet("RewardedVideoDelaySec=90");
  EXPECT_NEAR(WallClock::Now() - ads->lastShowRewardTime, 0, 0.1);
}

// The first query stores its answer for five seconds, so a purchase written right after it stays
// unnoticed until that time has passed.
TEST_F(AdsTest, TheNoAdsItemIsReadAtMostEveryFiveSecondsAndGrantsTheWholeItem) {
  MakeAds();
  EXPECT_FALSE(ads->Player_HasRemovedFullscreenAds());
  SaveWrapper::SetInt("Upgrade110", 1);
  EXPECT_FALSE(ads->Player_HasRemovedFullscreenAds());  // cached
  EXPECT_FALSE(ads->Player_HasRemovedBannerAds());
  // Just over the five seconds, so the next query reads the saved value again.
  Seconds(5.1f);
  EXPECT_TRUE(ads->Player_HasRemovedFullscreenAds());
  // The test never wrote this key or Upgrade170. The query that found Upgrade110 stored them, so
  // asking has a side effect on the save.
  EXPECT_EQ(SaveWrapper::GetInt("shopMapPack1"), 173);
  EXPECT_EQ(SaveWrapper::GetInt("Upgrade170"), 1);
  EXPECT_TRUE(ads->Player_HasRemovedBannerAds());
  // The switch acts at once, without waiting for the cache to expire, and covers both kinds of
  // ads.
  AdsManager::testIgnoreRemovedAds = true;
  EXPECT_FALSE(ads->Player_HasRemovedFullscreenAds());
  EXPECT_FALSE(ads->Player_HasRemovedBannerAds());
  // The banner item alone removes only the banner.
  AdsManager::testIgnoreRemovedAds = false;
  // Upgrade170 stays at 1 from the grant above, which is why the banner remains removed while
  // full-screen ads come back after the next read.
  SaveWrapper::DeleteKey("Upgrade110");
  SaveWrapper::DeleteKey("shopMapPack1");
  Seconds(5.1f);
  EXPECT_FALSE(ads->Player_HasRemovedFullscreenAds());
  EXPECT_TRUE(ads->Player_HasRemovedBannerAds());
}
