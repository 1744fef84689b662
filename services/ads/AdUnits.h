#pragma once
#include "toolkit/Platform.h"

// The ad unit identifiers of this build (publisher number, a slash, unit number), the
// ads SDK's published sample units for testing, the offer-wall keys, and the keys of the
// stored values.
namespace AdUnits {

struct FormatUnits {
  const char* banner;
  const char* interstitialStandard;
  const char* interstitialOptimized;
  const char* rewardedStandard;
  const char* rewardedOptimized;
  const char* rewardedInterstitial;
};

inline constexpr FormatUnits android{
    "ca-app-pub-7305917718341155/3614072981", "ca-app-pub-7305917718341155/5190473650",
    "ca-app-pub-7305917718341155/8042199316", "ca-app-pub-7305917718341155/2859617464",
    "ca-app-pub-7305917718341155/4497053021", "ca-app-pub-7305917718341155/6728306135"};
inline constexpr FormatUnits iOS{
    "ca-app-pub-7305917718341155/9132867520", "ca-app-pub-7305917718341155/1385940273",
    "ca-app-pub-7305917718341155/7561482096", "ca-app-pub-7305917718341155/3318025714",
    "ca-app-pub-7305917718341155/5924637188", "ca-app-pub-7305917718341155/2206749853"};
inline constexpr FormatUnits iOSWithoutAds{"", "", "", "", "", ""};
// The SDK maker's sample units, which always fill with test ads.
inline constexpr FormatUnits androidTest{
    "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
    "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917",
    "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/5354046379"};
inline constexpr FormatUnits iOSTest{
    "ca-app-pub-3940256099942544/2934735716", "ca-app-pub-3940256099942544/4411468910",
    "ca-app-pub-3940256099942544/4411468910", "ca-app-pub-3940256099942544/1712485313",
    "ca-app-pub-3940256099942544/1712485313", "ca-app-pub-3940256099942544/6978759866"};

// The units a load uses now.
inline const FormatUnits& Current(bool testUnits) {
  if (Platform::iOS) {
    if (testUnits) return iOSTest;
    return Platform::inappsForGold ? iOSWithoutAds : iOS;
  }
  return testUnits ? androidTest : android;
}

// The offer-wall SDK's connect keys.
inline constexpr const char* offerWallKeyAndroid =
    "96ipbNClShVP4wY4for9duMl7JRU7BT4dK4bLqtAml2hLH8UX98KdSuNvql9";
inline constexpr const char* offerWallKeyIOS =
    "zt5X399PGjr0rQSlBdvI5cA7qGsH4AzQ76ltKxzLbtKMJIHBWR5HBffCwgBX";
// The offer-wall placement the game shows.
inline constexpr const char* offerWallPlacementName = "Offerwall";
// Game store: offer-wall currency being spent, not yet credited as cash.
inline constexpr const char* offerWallPendingCreditKey = "OfferWallPendingCredit";

// Encrypted preferences: when the last rewarded video of each kind completed.
inline constexpr const char* rewardedVideoLastTimeKey = "RewardedVideoLastTime";
inline constexpr const char* doubleRewardedVideoLastTimeKey = "DoubleRewardedVideoLastTime";

}  // namespace AdUnits
