#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/io/EncryptedPrefs.h"
#include "engine/render/Camera.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/services/AdsTestSupport.h"
#include "toolkit/MUI_Input.h"

using namespace engine;
using gwtest::AdsTest;
using gwtest::RewardLog;

namespace {
class RewardedTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    sdk().defaultAnswer.fill = true;  // a network with videos to spare
    MakeAds();
    LoadRewarded();
  }
  // Shows a rewarded video of the kind with the given viewing, then waits it out.
  void Watch(eVideoRewardType kind, Sdk::ViewScript script = {}) {
    if (!script.empty()) sdk().viewScripts.push_back(script);
    AdsManager::ShowRewardedVideo(kind, 4, 5, log.Callback());
    Seconds(2);
  }
  RewardLog log;
};
}  // namespace

TEST_F(RewardedTest, ACompletedVideoPaysOnceAndBlocksItsKindForItsDelay) {
  EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
  Watch(eVideoRewardType::normal);
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_TRUE(log.calls[0].completed);
  EXPECT_EQ(log.calls[0].kind, eVideoRewardType::normal);
  EXPECT_EQ(log.calls[0].p1, 4);
  EXPECT_EQ(log.calls[0].p2, 5);
  EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
  // Stored for the next run, in the sortable form.
  auto stored = DateTime::ParseSortable(EncryptedPrefs::GetString("RewardedVideoLastTime"));
  ASSERT_TRUE(stored);
  EXPECT_NEAR(WallClock::Now() - *stored, 2, 1.01);
  int left = AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal);
  EXPECT_TRUE(left == 118 || left == 117) << left;  // 2 s after the end of a 120 s delay
  // The unit went with the closing: a new one loads 60 s after the video, as the lead
  // clock allows, while the other kind stays open.
  EXPECT_FALSE(AdsManager::IsRewardedVideoLoaded());
  Seconds(5);
  EXPECT_TRUE(AdsManager::IsRewardedVideoLoaded());
  EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
  EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
  WallClock::AdvanceFake(120);
  Frames(1);
  EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 0);
  EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
}

TEST_F(RewardedTest, ADoubleRewardBlocksDoubleRewardsAndPushesTheNextInterstitial) {
  Watch(eVideoRewardType::doubleReward);
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_TRUE(log.calls[0].completed);
  EXPECT_EQ(log.calls[0].kind, eVideoRewardType::doubleReward);
  Seconds(5);
  EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
  EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
  EXPECT_NEAR(WallClock::Now() - ads->lastShowInterstitialTime, 120 + 7, 0.5);
  EXPECT_TRUE(EncryptedPrefs::HasKey("DoubleRewardedVideoLastTime"));
  EXPECT_FALSE(EncryptedPrefs::HasKey("RewardedVideoLastTime"));
}

TEST_F(RewardedTest, EachOrderOfTheClosingNoticesPaysExactlyOnce) {
  struct Case {
    const char* name;
    Sdk::ViewScript script;
    bool paid;
  } cases[] = {
      {"earned, then closed", {{K::Opened, 1}, {K::Earned, 3}, {K::Closed, 5}}, true},
      {"closed, then earned a few frames later",
       {{K::Opened, 1}, {K::Closed, 3}, {K::Earned, 8}},
       true},
      {"both in one frame, closed first", {{K::Opened, 1}, {K::Closed, 2}, {K::Earned, 2}}, true},
      {"closed early", {{K::Opened, 1}, {K::Closed, 4}}, false},
      {"failed to show", {{K::FailedToShow, 1}}, false},
  };
  for (const Case& c : cases) {
    log.calls.clear();
    WallClock::AdvanceFake(200);  // past the delay
    LoadRewarded();
    DateTime before = ads->lastShowRewardTime;
    Watch(eVideoRewardType::normal, c.script);
    ASSERT_EQ(log.calls.size(), 1u) << c.name;
    EXPECT_EQ(log.calls[0].completed, c.paid) << c.name;
    if (!c.paid) {
      EXPECT_EQ(ads->lastShowRewardTime, before) << c.name;
    }
    EXPECT_FALSE(AdsManager::IsFullScreenAdVisible()) << c.name;
    Seconds(3);
    EXPECT_EQ(log.calls.size(), 1u) << c.name;
  }
}

TEST_F(RewardedTest, AClosedGateGivesNoCallbackAndAGoneOwnerGetsNone) {
  Watch(eVideoRewardType::normal);
  log.calls.clear();
  AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, log.Callback());  // gate shut
  Seconds(5);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(sdk().shows.size(), 1u);

  // A requester that is gone by the end of the video is not called.
  WallClock::AdvanceFake(200);
  LoadRewarded();
  GameObject* owner = CreateGameObject("Screen");
  bool called = false;
  AdsManager::ShowRewardedVideo(
      eVideoRewardType::normal, 0, 0,
      RewardCallback(owner->AddComponent<AudioSource>(),
                     [&](bool, eVideoRewardType, int, int) { called = true; }));
  Destroy(owner);
  Seconds(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
}

TEST_F(RewardedTest, TheRewardWindowAsksFirstAndNoEndsTheRequestUnpaid) {
  GameObject* cam = CreateGameObject("UICamera");
  cam->transform()->localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographic = true;
  cam->AddComponent<MUI_Input>();
  GameObject* wnd = CreateGameObject("RewardWindow");
  ads->rewardWindow = wnd;
  for (const char* n : {"Yes", "No", "Close"}) {
    GameObject* b = CreateGameObject(n);
    b->transform()->SetParent(wnd->transform(), false);
  }
  ads->rewardWindowButtonYes = GameObject::Find("RewardWindow/Yes");
  ads->rewardWindowButtonNo = GameObject::Find("RewardWindow/No");
  ads->rewardWindowButtonClose = GameObject::Find("RewardWindow/Close");
  ads->rewardWindowText = wnd->AddComponent<TextMesh>();
  wnd->SetActive(false);

  AdsManager::ShowRewardedVideoWithConfirmMessage("Double it?", eVideoRewardType::doubleReward, 1,
                                                  2, log.Callback());
  EXPECT_TRUE(wnd->activeSelf());
  EXPECT_EQ(wnd->transform()->position(), (Vector3{0, 0, -9}));
  EXPECT_EQ(ads->rewardWindowText->text, "Double it?");
  EXPECT_TRUE(ads->rewardWindowButtonYes->activeSelf());
  EXPECT_FALSE(ads->rewardWindowButtonClose->activeSelf());
  ads->gameObject()->SendMessage("OnRewardWindowNo");
  EXPECT_FALSE(wnd->activeSelf());
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_FALSE(log.calls[0].completed);
  EXPECT_EQ(log.calls[0].p2, 2);

  AdsManager::ShowRewardedVideoWithConfirmMessage("Double it?", eVideoRewardType::doubleReward, 1,
                                                  2, log.Callback());
  ads->gameObject()->SendMessage("OnRewardWindowYes");
  Seconds(2);
  ASSERT_EQ(log.calls.size(), 2u);
  EXPECT_TRUE(log.calls[1].completed);

  bool answer = true;
  AdsManager::ShowMessage("Thanks", [&](bool a) { answer = a; });
  EXPECT_TRUE(ads->rewardWindowButtonClose->activeSelf());
  EXPECT_FALSE(ads->rewardWindowButtonYes->activeSelf());
  ads->gameObject()->SendMessage("OnRewardWindowClose");
  EXPECT_FALSE(answer);
}

TEST_F(AdsTest, InterstitialsWaitForTheirDelayAndSwitchUnitsAfterAFailedLoad) {
  sdk().Answer(Format::Interstitial, {});  // the standard unit fails
  sdk().Fill(Format::Interstitial);
  MakeAds("InterstitialRequestType=1\nInterstitialAdDelaySec=240");
  ads->interstitialCanUseOptimized = true;
  // Created 120 s "after" the last full-screen ad: the first load comes 60 s before the
  // delay runs out.
  Seconds(50);
  EXPECT_EQ(Loads(Format::Interstitial), 0);
  Seconds(20);
  ASSERT_EQ(Loads(Format::Interstitial), 1);
  EXPECT_EQ(sdk().loads.back().unitId, "ca-app-pub-7305917718341155/5190473650");  // standard
  Seconds(5);
  // The failure pushed the lead clock to now: the optimized unit waits another 180 s.
  EXPECT_EQ(Loads(Format::Interstitial), 1);
  EXPECT_EQ(ads->interstitialRequestType, AdsManager::AdUnitRequestType::Optimized);
  WallClock::AdvanceFake(180);
  Seconds(1);
  ASSERT_EQ(Loads(Format::Interstitial), 2);
  EXPECT_EQ(sdk().loads.back().unitId, "ca-app-pub-7305917718341155/8042199316");  // optimized
  Seconds(1);
  EXPECT_TRUE(AdsManager::CanShowFullScreenAd());
  AdsManager::ShowFullScreenAd();
  EXPECT_TRUE(AdsManager::IsFullScreenAdRequested());
  EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
  Seconds(1);
  EXPECT_FALSE(AdsManager::IsFullScreenAdRequested());
  EXPECT_EQ(sdk().shows.size(), 1u);
}

TEST_F(AdsTest, NoInterstitialsAtAllWithADelayOfZeroOrTheNoAdsItem) {
  for (int variant = 0; variant < 2; ++variant) {
    Sdk::Reset();
    sdk().bannerFill = true;
    for (int i = 0; i < 3; ++i) sdk().Fill(Format::Rewarded);
    if (variant == 0) {
      GameConfig::LoadedConfigFromNet(
          "InterstitialAdDelaySec=0\nRewardedInterstitialDisplayChancePercent=100");
    } else {
      GameConfig::LoadedConfigFromNet("RewardedInterstitialDisplayChancePercent=100");
      SaveWrapper::SetInt("shopMapPack1", 173);
    }
    GameObject* g = CreateGameObject("Ads");
    ads = g->AddComponent<AdsManager>();
    Frames(6);
    WallClock::AdvanceFake(3600);
    Seconds(10);
    EXPECT_EQ(Loads(Format::Interstitial), 0) << variant;
    EXPECT_EQ(Loads(Format::RewardedInterstitial), 0) << variant;
    EXPECT_FALSE(AdsManager::CanShowRewardedInterstitialAd()) << variant;
    EXPECT_EQ(sdk().bannersCreated, variant == 0 ? 1 : 0) << variant;
    // Rewarded videos are the player's choice: they stay.
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal)) << variant;
    DestroyImmediate(g);
    SaveWrapper::DeleteKey("shopMapPack1");
    SaveWrapper::DeleteKey("Upgrade110");
    SaveWrapper::DeleteKey("Upgrade170");
    AdsManager::lastRemovedFullscreenCheckTime = AdsManager::lastRemovedBannerCheckTime = -100;
  }
}

TEST_F(AdsTest, TheBannerComesOnceLoadedStaysThroughRefreshesAndGoesWhenNotWanted) {
  sdk().bannerFill = true;
  sdk().latencyFrames = 30;  // the banner takes half a second to load
  MakeAds();
  Frames(90);                // each step of the start-up takes its half second too
  AdsManager::ShowBanner();  // before the banner loaded
  Frames(1);
  ASSERT_EQ(sdk().bannersCreated, 1);
  EXPECT_FALSE(sdk().banner.visible);
  Frames(40);
  EXPECT_TRUE(sdk().banner.loaded);
  EXPECT_TRUE(sdk().banner.visible);
  EXPECT_EQ(sdk().banner.position, ads::AdPosition::Bottom);
  // Hidden and shown again within one frame: it stays.
  AdsManager::HideBanner();
  AdsManager::ShowBanner();
  Frames(2);
  EXPECT_TRUE(sdk().banner.visible);
  // The network refreshes the banner by itself while it is wanted: it stays on screen.
  sdk().RefreshBanner();
  Frames(3);
  EXPECT_TRUE(sdk().banner.visible);
  AdsManager::HideBanner();
  Frames(1);
  EXPECT_FALSE(sdk().banner.visible);
  // A refresh while it is not wanted does not bring it back.
  sdk().RefreshBanner();
  Frames(3);
  EXPECT_FALSE(sdk().banner.visible);
  AdsManager::ShowBanner();
  Frames(1);
  EXPECT_TRUE(sdk().banner.visible);
  EXPECT_EQ(sdk().bannersCreated, 1);
}

TEST_F(AdsTest, VisibilityListenersHearEachChangeOnceAndNothingOfABlink) {
  sdk().Fill(Format::Interstitial);
  MakeAds();
  std::vector<bool> heard;
  GameObject* music = CreateGameObject("Music");
  AdsManager::AddOnShowFullScreenEvent(music->AddComponent<AudioSource>(),
                                       [&](bool v) { heard.push_back(v); });
  WallClock::AdvanceFake(600);
  Seconds(5);
  ASSERT_TRUE(AdsManager::CanShowFullScreenAd());
  sdk().viewScripts.push_back({{K::Opened, 1}, {K::Paid, 3}, {K::Impression, 3}, {K::Closed, 6}});
  AdsManager::ShowFullScreenAd();
  Frames(2);
  EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());
  Frames(2);
  EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());  // a paid notice changes nothing
  Frames(4);
  EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  // Opened and closed between two steps: nothing to tell.
  ads->OnShowFullScreen(true);
  ads->OnShowFullScreen(false);
  Frames(2);
  EXPECT_EQ(heard.size(), 2u);
  // A listener whose owner is gone hears nothing more.
  Destroy(music);
  Frames(1);
  ads->OnShowFullScreen(true);
  Frames(1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdsTest, AVideoClockAheadOfTheWallClockCountsAsNow) {
  for (int i = 0; i < 2; ++i) sdk().Fill(Format::Rewarded);
  MakeAds();
  LoadRewarded();
  // The device's clock was set back by a week after the last video.
  ads->lastShowRewardTime = WallClock::Now().AddDays(7);
  Frames(1);
  EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
  WallClock::AdvanceFake(121);
  Frames(1);
  EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
}
