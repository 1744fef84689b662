/*
 * Start makes one choice per loading screen: nothing before a mission, otherwise arming the offer
 * window's static flag or asking for a full-screen ad.
 */
#include "services/rewards/ShowAdsAtLoading.h"

#include "services/ads/AdsManager.h"
#include "services/rewards/ShowRewardedInterstitialAd.h"

void ShowAdsAtLoading::Start() {
  if (isMissionStarting && isMissionStarting()) return;
  if (AdsManager::DrawShowRewardedInterstitialAd() ||
      (AdsManager::CanShowRewardedInterstitialAd() && !AdsManager::CanShowFullScreenAd()))
    ShowRewardedInterstitialAd::show = true;
  else
    AdsManager::ShowFullScreenAd();
}
