/*
 * Runs the cash offer from countdown to payout. Start goes on only if the static show flag was
 * set; it draws the amount and starts the clock, which Update runs down before it asks for the ad.
 * The ad's callback pays into the game store first and then lets the window, if it still exists,
 * show the result. Skipping, closing and a failed ad all end in OnRIClose, and the done flag keeps
 * Update from acting after that.
 */
#include "services/rewards/ShowRewardedInterstitialAd.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"

using namespace engine;

namespace {
void SetText(TextMesh* t, const std::string& s) {
  if (!t) return;
  t->text = s;
  t->gameObject()->SendMessage("TextChanged");
}
void SetActive(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// Expects the translated text to carry the placeholder {0}; without it the value does not appear.
std::string WithValue(const char* key, int value) {
  return Str::Replace(Trl::Get(key), "{0}", std::to_string(value));
}
}  // namespace

void ShowRewardedInterstitialAd::Start() {
  if (!show) {
    OnRIClose();
    return;
  }
  // Cleared at once, so one arming opens one window.
  show = false;
  done = false;
  SetActive(wnd.Get(), true);
  // Integer division rounds the draw down to a step of 500: 2740 / 500 * 500 gives 2500.
  rewardValue = Random::Range(rewardMin, rewardMax + 500) / 500 * 500;
  SetText(textReward.Get(), WithValue("tRewardedInterstitialInfo_Cash", rewardValue));
  SetActive(buttonSkip.Get(), true);
  SetActive(buttonClose.Get(), false);
  if (TextMesh* t = textCountdown.Get()) SetActive(t->gameObject(), true);
  // The extra 0.999 lets the first number stay up for almost a whole second: 6.999 is floored to
  // 6, and the count ends about six seconds later, when the value falls below 1.
  currCountdown = countdownSec + 0.999f;
  ShowCountdown();
}

void ShowRewardedInterstitialAd::ShowCountdown() {
  shownSecond_ = static_cast<int>(std::floor(currCountdown));
  SetText(textCountdown.Get(), WithValue("tRewardedInterstitialCountdown", shownSecond_));
}

void ShowRewardedInterstitialAd::Update() {
  if (done) return;
  currCountdown -= Time::deltaTime();
  int second = static_cast<int>(std::floor(currCountdown));
  // The text is rewritten only when the whole second changes, and 0 is not shown.
  if (second != shownSecond_ && second > 0) ShowCountdown();
  if (second > 0) return;
  // Set before the ad is requested, so the next Update cannot request it again.
  done = true;
  SetActive(buttonSkip.Get(), false);
  if (TextMesh* t = textCountdown.Get()) SetActive(t->gameObject(), false);
  SetActive(buttonClose.Get(), true);
  // The payout goes to the game store even if the window is gone by then; the window
  // only shows it when it is still there.
  Ref<ShowRewardedInterstitialAd> self = this;
  int value = rewardValue;
  AdsManager::ShowRewardedInterstitialAd(
      eVideoRewardType::normal, rewardValue, 0,
      RewardCallback([self, value](bool completed, eVideoRewardType kind, int p1, int p2) {
        if (completed) PayReward(value);
        if (ShowRewardedInterstitialAd* w = self.Get())
          w->CallbackRewardedInterstitialFinished(completed, kind, p1, p2);
      }));
}

void ShowRewardedInterstitialAd::PayReward(int value) {
  // Added in 64 bits and then capped, so a balance near the int limit cannot wrap to a negative
  // one.
  SaveWrapper::SetInt("Cash", Num::SaturateToInt(int64_t{SaveWrapper::GetInt("Cash")} + value));
  SaveWrapper::Save();
}

void ShowRewardedInterstitialAd::CallbackRewardedInterstitialFinished(bool completed,
                                                                      eVideoRewardType, int, int) {
  if (!completed) {
    OnRIClose();
    return;
  }
  // After a completed ad the window stays open with the paid amount until the close button ends
  // it.
  SetText(textReward.Get(), WithValue("tRewardedInterstitialRewarded_Cash", rewardValue));
  SendMessage("UpdateButtons");
}

void ShowRewardedInterstitialAd::OnRISkip() {
  AdsManager::OnSkipShowRewardedInterstitialAd();
  OnRIClose();
}

void ShowRewardedInterstitialAd::OnRIClose() {
  done = true;
  SetActive(wnd.Get(), false);
  Destroy(this);
}

void ShowRewardedInterstitialAd::Describe(TypeBuilder<ShowRewardedInterstitialAd>& t) {
  t.Field("wnd", &ShowRewardedInterstitialAd::wnd)
      .Field("buttonSkip", &ShowRewardedInterstitialAd::buttonSkip)
      .Field("buttonClose", &ShowRewardedInterstitialAd::buttonClose)
      .Field("textReward", &ShowRewardedInterstitialAd::textReward)
      .Field("textCountdown", &ShowRewardedInterstitialAd::textCountdown)
      .Message("OnRISkip", &ShowRewardedInterstitialAd::OnRISkip)
      .Message("OnRIClose", &ShowRewardedInterstitialAd::OnRIClose);
}
