#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "services/ads/AdsManager.h"

// The window that offers cash for a rewarded interstitial: a countdown the player may
// skip, then the ad, then the payout. It opens only when the loading screen armed it.
class ShowRewardedInterstitialAd : public engine::Component {
 public:
  static inline bool show = false;
  static constexpr int rewardMin = 1000;
  static constexpr int rewardMax = 2500;  // in steps of 500
  static constexpr int countdownSec = 6;

  engine::Ref<engine::GameObject> wnd;
  engine::Ref<engine::GameObject> buttonSkip;
  engine::Ref<engine::GameObject> buttonClose;
  engine::Ref<engine::TextMesh> textReward;
  engine::Ref<engine::TextMesh> textCountdown;
  int rewardValue = 0;
  float currCountdown = 0;
  bool done = false;

  void OnRISkip();
  void OnRIClose();
  void CallbackRewardedInterstitialFinished(bool completed, eVideoRewardType kind, int param1,
                                            int param2);
  // The payout itself, which needs no window: the player may have closed it already.
  static void PayReward(int value);

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<ShowRewardedInterstitialAd>& t);
  static void ResetForTests() { show = false; }

 private:
  void ShowCountdown();
  int shownSecond_ = -1;
};
