#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/OfferWallSdk.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/render/TextMesh.h"

// What a rewarded video pays for; chooses its clock and delay.
enum class eVideoRewardType { normal = 0, doubleReward = 1 };

// Called once when a rewarded ad ends: (completed, kind, param1, param2), the params as
// the requester passed them. A callback with an owner is dropped once the owner is gone.
struct RewardCallback {
  using Fn = std::function<void(bool completed, eVideoRewardType kind, int param1, int param2)>;
  RewardCallback() = default;
  RewardCallback(std::nullptr_t) {}
  RewardCallback(engine::Component* ownedBy, Fn f)
      : owner(ownedBy), hasOwner(true), fn(std::move(f)) {}
  explicit RewardCallback(Fn f) : fn(std::move(f)) {}

  explicit operator bool() const { return static_cast<bool>(fn); }
  // Calls it unless its owner is gone.
  void operator()(bool completed, eVideoRewardType kind, int p1, int p2) const;

  engine::Ref<engine::Component> owner;
  bool hasOwner = false;
  Fn fn;
};

// The ads service: the bottom banner, interstitials, rewarded videos and rewarded
// interstitials of the mobile ads SDK, behind the consent form. One per run, created in
// the first scene and kept across scene loads. Every static operation is safe without
// a service (it does nothing, or answers false, 0 or -1), so any scene may call it.
class AdsManager : public engine::Component {
 public:
  enum class AdUnitRequestType { Optimized = 0, Standard = 1 };

  // Scene fields: the reward window and the offer-wall SDK's object.
  engine::Ref<engine::GameObject> rewardWindow;
  engine::Ref<engine::TextMesh> rewardWindowText;
  engine::Ref<engine::GameObject> rewardWindowButtonYes;
  engine::Ref<engine::GameObject> rewardWindowButtonNo;
  engine::Ref<engine::GameObject> rewardWindowButtonClose;
  engine::Ref<engine::GameObject> offerWallObject;

  // Switches, changed only from the game configuration.
  static inline bool testLog = false;
  static inline bool testIgnoreRemovedAds = false;
  static inline bool testDevices = false;
  static inline bool testAdUnits = false;
  static inline bool testDevicesConsent = false;
  static inline int testAreaConsent = -1;
  static const std::array<const char*, 5> adTestDevices;
  static const std::array<const char*, 1> consentTestDevices;

  static inline engine::Ref<AdsManager> instance;
  // Answers about ad removal, each asked again at most every 5 s of real time.
  static inline float lastRemovedFullscreenCheckTime = -100;
  static inline bool lastRemovedFullscreenCheckVal = false;
  static inline float lastRemovedBannerCheckTime = -100;
  static inline bool lastRemovedBannerCheckVal = false;

  // Start-up state.
  bool isSupported = false;
  bool initialized = false;
  bool sdkInitialized = false;
  bool waitingForConsentInfoUpdated = false;
  bool waitingForConsentInfoUpdated_Success = false;
  bool waitingForConsentLoadAandShowCompleted = false;
  bool waitingForConsentLoadAandShowCompleted_Success = false;
  bool waitingForiOSATT = false;

  // Settings (game configuration).
  int showRewardDelaySec = 120;
  int showDoubleRewardDelaySec = 120;
  int showInterstitialDelaySec = 240;  // 0 or less: no interstitials, no rewarded ones
  AdUnitRequestType rewardedVideoRequestType = AdUnitRequestType::Optimized;
  AdUnitRequestType interstitialRequestType = AdUnitRequestType::Optimized;
  bool rewardedVideoCanUseOptimized = true;
  bool interstitialCanUseOptimized = true;
  int rewardedInterstitialDisplayChancePercent = 0;

  // Wall clocks; each lead clock (…4request) runs ahead after a failed load.
  engine::DateTime lastShowRewardTime, lastShowRewardTime4request;
  engine::DateTime lastShowDoubleRewardTime, lastShowDoubleRewardTime4request;
  engine::DateTime lastShowInterstitialTime, lastShowInterstitialTime4request;

  // The pending rewarded video.
  eVideoRewardType showReward = eVideoRewardType::normal;
  int showRewardParam1 = 0;
  int showRewardParam2 = 0;
  RewardCallback finishedRewardCallback;
  std::function<void(bool)> questionResultCallback;

  std::shared_ptr<engine::ads::FullScreenAd> rewardedAd;
  bool rewardedVideoRequested = false;
  float rewardedVideoLastRequestTime = 0;  // real time
  bool rewardedVideoClosed = false;
  bool rewardedVideoCompleted = false;
  bool destroyRewardedAfterClose = false;

  std::shared_ptr<engine::ads::FullScreenAd> interstitialAd;
  bool interstitialRequested = false;
  float interstitialLastRequestTime = 0;  // real time
  bool destroyInterstitialAfterClose = false;

  std::shared_ptr<engine::ads::FullScreenAd> rewardedInterstitialAd;
  bool rewardedInterstitialRequested = false;
  eVideoRewardType showRewardedInterstitialType = eVideoRewardType::normal;
  int showRewardedInterstitialParam1 = 0;
  int showRewardedInterstitialParam2 = 0;
  RewardCallback finishedRewardedInterstitialCallback;
  bool rewardedInterstitialClosed = false;
  bool rewardedInterstitialCompleted = false;
  bool destroyRewardedInterstitialAfterClose = false;

  bool fullScreenAdRequested = false;
  bool fullScreenAdVisible = false;
  bool fullScreenAdVisibleChanged = false;
  // How long a closed rewarded ad waits for a late earned-reward notice before it ends
  // unpaid (seconds of real time): networks may report the two in either order.
  static constexpr float earnedRewardGrace = 1.0f;
  float rewardedVideoClosedTime = 0;         // real time of the closing notice
  float rewardedInterstitialClosedTime = 0;  // real time of the closing notice

  std::shared_ptr<engine::ads::BannerView> bannerView;
  bool bannerLoaded = false;
  bool hideLoadedBanner = false;
  bool bannerShown = false;
  bool bannerUpdatePosition = false;
  bool requestShowBanner = false;

  // The offer-wall SDK's wall.
  bool offerWallFromNetwork = true;  // false: never offered nor shown
  bool networkOfferWallEnabled = false;
  bool networkInitialized = false;  // its notices are registered
  bool networkConnected = false;
  bool networkPlacementInitialized = false;
  bool networkOfferWallReady = false;
  std::shared_ptr<engine::ads::OfferWallPlacement> networkOfferwallPlacement;
  float networkGetBalanceTime = 0;  // game time of the next balance query; 0 = none
  int networkSpentRequested = 0;    // the spend under way; 0 = none

  // --- Start-up, consent, settings and ad removal ---
  static void Log(const std::string& msg);
  static bool IsEditAdsConsentWindowAvailable();
  static void EditAdsConsentWindow();
  bool Player_HasRemovedFullscreenAds();
  bool Player_HasRemovedBannerAds();
  bool Player_BannersAreSupported() const { return true; }
  bool Player_DoubleRewardAdsAreSupported() const { return true; }
  void InitFromConfig();
  void OnGameConfigUpdated() { InitFromConfig(); }
  static void DevTestResetVideoRewardTimer();
  bool IsAdsConsentWindowAvailable();
  void ShowAdsConsentWindow();

  // --- The static interface of the game ---
  static void ShowBanner();
  static void HideBanner();
  static void ShowRewardedVideo(eVideoRewardType kind, int param1, int param2,
                                RewardCallback callback);
  static bool CanShowRewardedVideo(eVideoRewardType kind);
  static bool IsRewardedVideoLoaded();
  static int GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType kind);
  static void ShowFullScreenAd();
  static bool CanShowFullScreenAd();
  static bool IsFullScreenAdVisible();
  static bool IsFullScreenAdRequested();
  static int GetRewardedInterstitialDisplayChancePercent();
  static bool CanShowRewardedInterstitialAd();
  static bool DrawShowRewardedInterstitialAd();
  static void ShowRewardedInterstitialAd(eVideoRewardType kind, int param1, int param2,
                                         RewardCallback callback);
  static void OnSkipShowRewardedInterstitialAd();
  static void ShowRewardedVideoWithConfirmMessage(const std::string& msg, eVideoRewardType kind,
                                                  int param1, int param2, RewardCallback callback);
  static void ShowMessage(const std::string& msg, std::function<void(bool)> callback);
  static void ShowQuestionMessage(const std::string& msg, std::function<void(bool)> callback);
  // Listeners of the full-screen visibility, raised from the per-frame step. A listener
  // with an owner is dropped once the owner is gone.
  static int AddOnShowFullScreenEvent(engine::Component* owner, std::function<void(bool)> fn);
  static void RemoveOnShowFullScreenEvent(int token);
  // The offer-wall SDK's wall.
  static bool IsOfferWallAvailable();
  static void ShowOfferWall();

  // Reward window buttons.
  void OnRewardWindowYes();
  void OnRewardWindowNo();
  void OnRewardWindowClose();
  void DestroyAdUnits();

  // Gates and shows of the instance.
  bool CanShowNextFullScreenAd();
  bool CanShowRewardedInterstitial();
  bool CanShowRewarded(eVideoRewardType kind);
  bool ShowInterstitial();
  void ShowRewardedVideo();
  bool ShowRewardedInterstitial();
  void OnShowFullScreen(bool show);

  // The offer-wall SDK.
  bool IsOfferWallEnabled();
  void Player_AddOfferWallCredits(int credits);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<AdsManager>& t);

  // Back to the state of a fresh process, for tests.
  static void ResetForTests();

 private:
  engine::Task InitializeYielded();
  void InitOfferWall();
  void InitOfferWallPlacement();
  void StepOfferWall();
  void RemoveOfferWallNotices();
  void OnOfferWallBalance(int balance);
  void OnOfferWallSpent();
  void OnOfferWallSpendFailed(const std::string& error);
  void OnOfferWallDismissed();
  void StepLoadAds(engine::DateTime now);
  void LoadRewarded(float realNow);
  void LoadInterstitial(float realNow);
  void LoadRewardedInterstitial();
  void OnRewardedLoaded(std::shared_ptr<engine::ads::FullScreenAd> ad,
                        std::optional<engine::ads::AdError> error);
  void OnInterstitialLoaded(std::shared_ptr<engine::ads::FullScreenAd> ad,
                            std::optional<engine::ads::AdError> error);
  void OnRewardedInterstitialLoaded(std::shared_ptr<engine::ads::FullScreenAd> ad,
                                    std::optional<engine::ads::AdError> error);
  using LoadedFn = void (AdsManager::*)(std::shared_ptr<engine::ads::FullScreenAd>,
                                        std::optional<engine::ads::AdError>);
  // Asks the SDK for a unit of the format; `onLoaded` hears the answer, unless the
  // service is gone by then.
  void LoadUnit(engine::ads::AdFormat format, const std::string& unit, LoadedFn onLoaded);
  bool CanShowInterstitialUnit(const std::shared_ptr<engine::ads::FullScreenAd>& unit);
  void ShowRewardedUnit(engine::ads::AdFormat format);
  void SetPendingReward(eVideoRewardType kind, int param1, int param2, RewardCallback callback);
  static void AskInRewardWindow(const std::string& msg, std::function<void(bool)> callback,
                                bool yesno);
  void AnswerQuestion(bool answer);
  void CreateBanner();
  void ShowRewardWindow(const std::string& text, bool yesno);
  void HideRewardWindow();
  void DeliverRewards(engine::DateTime now);
  void StoreRewardTime(const char* key, engine::DateTime t);
  engine::DateTime ReadRewardTime(const char* key, engine::DateTime now);
  void ClampClocks(engine::DateTime now);
  // Calls `fn` on this service from an SDK notice, unless the service is gone.
  void RegisterNotices(const std::shared_ptr<engine::ads::FullScreenAd>& ad,
                       engine::ads::AdFormat format);
  void OnUnitClosed(engine::ads::AdFormat format, bool failed,
                    const std::shared_ptr<engine::ads::FullScreenAd>& unit);
  struct RewardedSlot;
  // The rewarded video's or the rewarded interstitial's fields.
  RewardedSlot SlotOf(engine::ads::AdFormat format);

  struct Listener {
    int token;
    engine::Ref<engine::Component> owner;
    bool hasOwner;
    std::function<void(bool)> fn;
  };
  std::vector<Listener> onShowFullScreenEvent;
  bool fullScreenAdVisibleRaised_ = false;  // the value the listeners last heard
  // A shown rewarded unit goes once it closed and its result went out, in either order.
  bool rewardedSawClose_ = false, rewardedDelivered_ = false;
  bool rewardedInterstitialSawClose_ = false, rewardedInterstitialDelivered_ = false;
  static inline int nextListenerToken = 1;
  int configToken_ = 0;
};
