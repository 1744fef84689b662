#include "services/ServicesTypes.h"

#include "cloudsave/CloudSaveTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "services/ads/AdsManager.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/ShowAdsAtLoading.h"
#include "services/rewards/ShowRewardedInterstitialAd.h"
#include "services/rewards/VideoReward.h"
#include "shell/ShellTypes.h"

void RegisterServicesTypes() {
  RegisterCloudSaveTypes();
  AddStateReset(&ResetServicesState);
  engine::Register<AdsManager>("AdsManager");
  // Rewards outside battle.
  engine::Register<ShowAdsAtLoading>("ShowAdsAtLoading");
  engine::Register<ShowRewardedInterstitialAd>("ShowRewardedInterstitialAd");
  engine::Register<VideoReward>("VideoReward");
  engine::Register<DailyReward>("DailyReward");
}

void ResetServicesState() {
  AdsManager::ResetForTests();
  ShowAdsAtLoading::ResetForTests();
  ShowRewardedInterstitialAd::ResetForTests();
  VideoReward::ResetForTests();
}
