/*
 * Makes the component classes of the services layer known to the engine by name, and gathers their
 * test resets in one function. Registration starts with the cloud-save types, then adds the reset
 * to the shared list, registers the classes, and finally hands the music manager a function for
 * asking whether a full-screen ad is showing. The reset calls one ResetForTests after another.
 */
#include "services/ServicesTypes.h"

#include "cloudsave/CloudSaveTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "services/ads/AdsManager.h"
#include "services/content/TextureWWWDownloader.h"
#include "services/offerwall/CheckAppInstalationCS.h"
#include "services/offerwall/CheckAppInstalled.h"
#include "services/offerwall/OfferWall.h"
#include "services/offerwall/OfferWallBuilder.h"
#include "services/offerwall/OfferWall_ChelkInstall.h"
#include "services/offerwall/OfferWall_ShowHide.h"
#include "services/promo/GamePromoScreen.h"
#include "services/promo/GamesPromoConfig.h"
#include "services/promo/GamesPromoIcon.h"
#include "services/promo/GamesPromoItem.h"
#include "services/promo/GamesPromoListScreen.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/ShowAdsAtLoading.h"
#include "services/rewards/ShowRewardedInterstitialAd.h"
#include "services/rewards/VideoReward.h"
#include "shell/ShellTypes.h"
#include "shell/music/MusicManager.h"

void RegisterServicesTypes() {
  RegisterCloudSaveTypes();
  AddStateReset(&ResetServicesState);
  // The name is a string separate from the class, so renaming a class does not change the name it
  // is registered under.
  engine::Register<AdsManager>("AdsManager");
  // Rewards outside battle.
  engine::Register<ShowAdsAtLoading>("ShowAdsAtLoading");
  engine::Register<ShowRewardedInterstitialAd>("ShowRewardedInterstitialAd");
  engine::Register<VideoReward>("VideoReward");
  engine::Register<DailyReward>("DailyReward");
  engine::Register<TextureWWWDownloader>("TextureWWWDownloader");
  // The game's own offer wall and install rewards.
  engine::Register<OfferWall>("OfferWall");
  engine::Register<OfferWallBuilder>("OfferWallBuilder");
  // The spelling follows the class name; the two have to be changed together if they are to stay
  // equal.
  engine::Register<OfferWall_ChelkInstall>("OfferWall_ChelkInstall");
  engine::Register<OfferWall_ShowHide>("OfferWall_ShowHide");
  engine::Register<CheckAppInstalationCS>("CheckAppInstalationCS");
  engine::Register<CheckAppInstalled>("CheckAppInstalled");
  // The cross-promotion of the maker's other games.
  engine::Register<GamesPromoConfig>("GamesPromoConfig");
  engine::Register<GamesPromoIcon>("GamesPromoIcon");
  engine::Register<GamesPromoListScreen>("GamesPromoListScreen");
  engine::Register<GamesPromoItem>("GamesPromoItem");
  engine::Register<GamePromoScreen>("GamePromoScreen");
  // The menu music falls silent while a full-screen ad shows.
  MusicManager::isFullScreenAdVisible = &AdsManager::IsFullScreenAdVisible;
}

// A service that gains static state needs a line here, or that state leaks from one test into the
// next. DailyReward, for instance, is registered above but has no reset called here.
void ResetServicesState() {
  AdsManager::ResetForTests();
  ShowAdsAtLoading::ResetForTests();
  ShowRewardedInterstitialAd::ResetForTests();
  VideoReward::ResetForTests();
  OfferWall::ResetForTests();
  TextureWWWDownloader::ResetForTests();
  GamesPromoConfig::ResetForTests();
}
