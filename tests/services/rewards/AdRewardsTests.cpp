/*
 * These tests run the ad reward components against a scripted ad SDK and a clock that the tests
 * move by hand. A test sets the SDK's default answer, calls MakeAds, then lets time pass before it
 * expects an ad to be ready. The loading component and the offer window meet only in the static
 * flag ShowRewardedInterstitialAd::show: the first sets it, the second clears it when it opens.
 * Payouts are read back through SaveWrapper, and sdk().shows records which ad formats were really
 * shown.
 */
#include <gtest/gtest.h>

#include "services/rewards/ShowAdsAtLoading.h"
#include "services/rewards/ShowRewardedInterstitialAd.h"
#include "services/rewards/VideoReward.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/services/AdsTestSupport.h"

using namespace engine;
using gwtest::AdsTest;

namespace {
class AdRewardsTest : public AdsTest {
 protected:
  // Parenting matters beyond layout: destroying "Menu" takes the whole window with it, and paths
  // such as "Menu/Offer" resolve through it.
  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* g = CreateGameObject(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
  }
  // The menu's rewarded-interstitial window, as a screen holds it.
  ShowRewardedInterstitialAd* MakeOfferWindow() {
    GameObject* screen = CreateGameObject("Menu");
    GameObject* wnd = Child(screen, "Offer");
    // Starts hidden, so that finding it active later proves the component opened it.
    wnd->SetActive(false);
    // The component sits on the screen and not on the window, so messages go to "Menu" and the
    // component can act while the window is inactive.
    auto* offer = screen->AddComponent<ShowRewardedInterstitialAd>();
    offer->wnd = wnd;
    offer->buttonSkip = Child(wnd, "Skip");
    offer->buttonClose = Child(wnd, "Close");
    offer->textReward = Child(wnd, "Reward")->AddComponent<TextMesh>();
    offer->textCountdown = Child(wnd, "Countdown")->AddComponent<TextMesh>();
    return offer;
  }
};
}  // namespace

TEST_F(AdRewardsTest, TheLoadingScreenArmsTheOfferOrShowsAPlainAd) {
  sdk().defaultAnswer.fill = true;
  MakeAds("RewardedInterstitialDisplayChancePercent=100");
  WallClock::AdvanceFake(600);
  Seconds(5);
  // Both kinds of ad must be allowed here; otherwise the empty show list below would prove nothing
  // about the mission check.
  ASSERT_TRUE(AdsManager::CanShowRewardedInterstitialAd());
  ASSERT_TRUE(AdsManager::CanShowFullScreenAd());

  // A mission about to start: nothing at all.
  ShowAdsAtLoading::isMissionStarting = [] { return true; };
  CreateGameObject("Loading")->AddComponent<ShowAdsAtLoading>();
  Frames(1);
  EXPECT_FALSE(ShowRewardedInterstitialAd::show);
  EXPECT_TRUE(sdk().shows.empty());

  // Back from a mission with a chance of 100: the offer is armed.
  ShowAdsAtLoading::isMissionStarting = [] { return false; };
  CreateGameObject("Loading2")->AddComponent<ShowAdsAtLoading>();
  Frames(1);
  EXPECT_TRUE(ShowRewardedInterstitialAd::show);
  EXPECT_TRUE(sdk().shows.empty());

  // With no chance of the offer, the plain interstitial shows.
  ShowRewardedInterstitialAd::show = false;
  ads->rewardedInterstitialDisplayChancePercent = 0;
  // With the loaded offer ad dropped as well as the chance set to 0, only the plain interstitial
  // is left to show.
  ads->rewardedInterstitialAd = nullptr;
  CreateGameObject("Loading3")->AddComponent<ShowAdsAtLoading>();
  Frames(1);
  EXPECT_FALSE(ShowRewardedInterstitialAd::show);
  ASSERT_EQ(sdk().shows.size(), 1u);
  EXPECT_EQ(sdk().shows[0], Format::Interstitial);
}

TEST_F(AdRewardsTest, TheOfferCountsDownShowsTheAdAndPaysItsAmount) {
  sdk().defaultAnswer.fill = true;
  MakeAds("RewardedInterstitialDisplayChancePercent=100");
  WallClock::AdvanceFake(600);
  Seconds(5);
  // A balance above zero shows that the reward is added to it: an offer of 1500 must leave 1600.
  SaveWrapper::SetInt("Cash", 100);
  ShowRewardedInterstitialAd::show = true;
  ShowRewardedInterstitialAd* offer = MakeOfferWindow();
  Frames(1);
  EXPECT_FALSE(ShowRewardedInterstitialAd::show);  // consumed
  EXPECT_TRUE(offer->wnd->activeSelf());
  // The amount is one of four, so the later checks compare with the value this window holds and
  // not with a constant.
  int value = offer->rewardValue;
  EXPECT_TRUE(value == 1000 || value == 1500 || value == 2000 || value == 2500) << value;
  EXPECT_EQ(offer->textReward->text, "Watch a short ad and get $" + std::to_string(value) + "!");
  EXPECT_EQ(offer->textCountdown->text, "The ad starts in 6...");
  Seconds(1.5f);
  EXPECT_EQ(offer->textCountdown->text, "The ad starts in 5...");
  // Brings the total to 7.1 seconds, past the countdown from 6, so the ad has been requested by
  // now.
  Seconds(5.6f);
  EXPECT_FALSE(offer->buttonSkip->activeSelf());
  EXPECT_TRUE(offer->buttonClose->activeSelf());
  ASSERT_EQ(sdk().shows.size(), 1u);
  EXPECT_EQ(sdk().shows[0], Format::RewardedInterstitial);
  Seconds(1);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 100 + value);
  EXPECT_EQ(offer->textReward->text, "You got $" + std::to_string(value) + "!");
  EXPECT_TRUE(offer->wnd->activeSelf());  // until the player closes it
  offer->gameObject()->SendMessage("OnRIClose");
  Frames(1);
  // Closing removes the component but leaves "Menu" itself, which Find must still return for this
  // line to work.
  EXPECT_EQ(GameObject::Find("Menu")->GetComponent<ShowRewardedInterstitialAd>(), nullptr);
}

TEST_F(AdRewardsTest, SkippingMovesTheNextAdAndAClosedWindowStillGetsPaid) {
  sdk().defaultAnswer.fill = true;
  MakeAds("RewardedInterstitialDisplayChancePercent=100");
  WallClock::AdvanceFake(600);
  Seconds(5);
  // Not armed: the window closes at once.
  MakeOfferWindow();
  Frames(2);
  EXPECT_FALSE(GameObject::Find("Menu")->GetComponent<ShowRewardedInterstitialAd>());
  // The next window is also called "Menu", so the old one has to go before Find is used again.
  DestroyImmediate(GameObject::Find("Menu"));

  ShowRewardedInterstitialAd::show = true;
  ShowRewardedInterstitialAd* offer = MakeOfferWindow();
  Frames(1);
  offer->gameObject()->SendMessage("OnRISkip");
  // A skip sets the last show time so that 120 seconds count as already elapsed: at clock 1000 it
  // would read 880.
  EXPECT_NEAR(WallClock::Now() - ads->lastShowInterstitialTime, 120, 0.1);
  EXPECT_FALSE(GameObject::Find("Menu/Offer"));
  Frames(1);
  DestroyImmediate(GameObject::Find("Menu"));

  // The window goes while the ad runs: the reward is paid all the same.
  WallClock::AdvanceFake(600);
  Seconds(1);
  ShowRewardedInterstitialAd::show = true;
  offer = MakeOfferWindow();
  Seconds(7.1f);
  // One show in the whole test also proves that the skipped offer never started an ad.
  ASSERT_EQ(sdk().shows.size(), 1u);
  // Copied now because the component is destroyed on the next line, before the reward arrives.
  int value = offer->rewardValue;
  DestroyImmediate(GameObject::Find("Menu"));
  Seconds(1);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), value);
}

TEST_F(AdRewardsTest, VideoButtonsFollowTheGateAndEachPaysWhatItShows) {
  sdk().defaultAnswer.fill = true;
  MakeAds();
  GameObject* screen = CreateGameObject("GetMoney");
  VideoReward* buttons[2];
  // A reference to the pointer, so the assignment below fills the array.
  for (auto*& v : buttons) {
    GameObject* g = CreateGameObject("Video");
    g->transform()->SetParent(screen->transform(), false);
    v = g->AddComponent<VideoReward>();
    v->button = CreateGameObject("On");
    v->buttonDisabled = CreateGameObject("Off");
    v->infoText = CreateGameObject("Info")->AddComponent<TextMesh>();
  }
  Frames(1);
  EXPECT_FALSE(buttons[0]->button->activeSelf());  // nothing loaded yet
  EXPECT_TRUE(buttons[0]->buttonDisabled->activeSelf());
  Seconds(4);
  EXPECT_TRUE(buttons[0]->button->activeSelf());
  EXPECT_FALSE(buttons[1]->buttonDisabled->activeSelf());
  for (VideoReward* v : buttons) {
    EXPECT_TRUE(v->rewardValue == 1000 || v->rewardValue == 1500 || v->rewardValue == 2000);
    EXPECT_EQ(v->infoText->text, "Watch a video and get $" + std::to_string(v->rewardValue) + "!");
  }

  // The second button is pressed so that a payout taken from the first one would be noticed
  // whenever their amounts differ.
  buttons[1]->gameObject()->SendMessage("ShowRewardVideo");
  Seconds(2);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), buttons[1]->rewardValue);
  EXPECT_FALSE(buttons[0]->button->activeSelf());  // the delay runs now
  // A button closed early pays nothing.
  WallClock::AdvanceFake(200);
  Seconds(5);
  // This view opens and closes with no reward step between, so the balance must stay at what the
  // first video paid.
  sdk().viewScripts.push_back({{Sdk::ViewStep::Kind::Opened, 1}, {Sdk::ViewStep::Kind::Closed, 2}});
  buttons[0]->ShowRewardVideo();
  Seconds(3);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), buttons[1]->rewardValue);
}

TEST_F(AdRewardsTest, FreeShieldsAndTokensCountAsSaveChangesAndTellTheBattle) {
  sdk().defaultAnswer.fill = true;
  MakeAds();
  // The two hooks hold references to these locals, so they are valid only while this test body
  // runs.
  int shieldShown = 0, anyUnitShown = 0;
  VideoReward::updateShieldUI = [&] { ++shieldShown; };
  VideoReward::updateAnyUnitUI = [&] { ++anyUnitShown; };
  // Starting at 2 tells adding one shield (3) from merely setting the count to 1.
  SaveWrapper::SetInt("Shield", 2);
  auto* shield = CreateGameObject("Shield")->AddComponent<VideoReward>();
  shield->isFreeShield = true;
  shield->infoText = CreateGameObject("Info")->AddComponent<TextMesh>();
  auto* token = CreateGameObject("Token")->AddComponent<VideoReward>();
  token->isFreeAnyUnit = true;
  token->receivedInfoScreen = CreateGameObject("Thanks");
  token->receivedInfoScreen->SetActive(false);
  Seconds(4);
  EXPECT_EQ(shield->infoText->text, "Watch a video and get a shield!");
  shield->ShowRewardVideo();
  Seconds(2);
  // Moves past the delay that the shield video started, which would otherwise hold back the token
  // video.
  WallClock::AdvanceFake(200);
  Seconds(5);
  token->ShowRewardVideo();
  Seconds(2);
  EXPECT_EQ(SaveWrapper::GetInt("Shield"), 3);
  EXPECT_EQ(SaveWrapper::GetInt("AnyUnit"), 1);
  // One change is counted for each of the two rewards.
  EXPECT_EQ(SaveWrapper::GetInt("OtherSaveChanges"), 2);
  // The free item replaces the cash payout and does not come on top of it.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);
  EXPECT_EQ(shieldShown, 1);
  EXPECT_EQ(anyUnitShown, 1);
  EXPECT_TRUE(token->receivedInfoScreen->activeSelf());
}
