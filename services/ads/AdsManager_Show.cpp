// The ads service's working half: loading ahead of need, the gates, showing, the
// units' notices, the banner, the visibility notice, the reward window and the reward
// callbacks.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/EncryptedPrefs.h"
#include "services/ads/AdUnits.h"
#include "services/ads/AdsManager.h"
#include "toolkit/MUI_Input.h"

using namespace engine;
using engine::ads::AdFormat;
using engine::ads::AdsSdk;
using engine::ads::FullScreenAd;

namespace {
constexpr float kLoadGap = 3;  // seconds of real time between two loads of a format

const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::RewardedInterstitial:
      return "RewardedInterstitial";
  }
  return "?";
}
}  // namespace

// --- Per-frame step ---

void AdsManager::Update() {
  if (!initialized || !isSupported) return;
  DateTime now = WallClock::Now();
  ClampClocks(now);
  StepOfferWall();
  StepLoadAds(now);

  if (fullScreenAdVisibleChanged) {
    fullScreenAdVisibleChanged = false;
    // Shown and gone again between two steps: the listeners heard nothing and need not.
    if (fullScreenAdVisible != fullScreenAdVisibleRaised_) {
      fullScreenAdVisibleRaised_ = fullScreenAdVisible;
      std::erase_if(onShowFullScreenEvent,
                    [](const Listener& l) { return l.hasOwner && !l.owner; });
      std::vector<Listener> listeners = onShowFullScreenEvent;
      for (const Listener& l : listeners)
        if (!l.hasOwner || l.owner) l.fn(fullScreenAdVisible);
    }
  }

  auto release = [](bool& flag, std::shared_ptr<FullScreenAd>& unit) {
    if (!flag) return;
    flag = false;
    if (unit) unit->Destroy();
    unit = nullptr;
  };
  release(destroyInterstitialAfterClose, interstitialAd);
  release(destroyRewardedInterstitialAfterClose, rewardedInterstitialAd);
  release(destroyRewardedAfterClose, rewardedAd);

  DeliverRewards(now);

  if (hideLoadedBanner) {
    hideLoadedBanner = false;
    // A loaded banner shows itself; a banner that refreshed while wanted stays.
    if (bannerView && !(requestShowBanner && bannerShown)) bannerView->Hide();
  }
  if (bannerUpdatePosition) {
    bannerUpdatePosition = false;
    if (bannerView) bannerView->SetPosition(ads::AdPosition::Bottom);
  }
  if (requestShowBanner && !Player_HasRemovedBannerAds() && !bannerShown && bannerLoaded &&
      bannerView) {
    bannerView->Show();
    bannerView->SetPosition(ads::AdPosition::Bottom);
    bannerShown = true;
    bannerUpdatePosition = true;
  } else if (!requestShowBanner && bannerShown && bannerView) {
    bannerView->Hide();
    bannerShown = false;
  }
}

// A clock ahead of the wall clock (the device's time was set back) must not lock a
// reward kind for days: a video time counts as now, a lead clock at most one delay ahead.
void AdsManager::ClampClocks(DateTime now) {
  lastShowRewardTime = std::min(lastShowRewardTime, now);
  lastShowDoubleRewardTime = std::min(lastShowDoubleRewardTime, now);
  DateTime leadLimit = now.AddSeconds(showRewardDelaySec);
  lastShowRewardTime4request = std::min(lastShowRewardTime4request, leadLimit);
  lastShowDoubleRewardTime4request = std::min(lastShowDoubleRewardTime4request, leadLimit);
}

void AdsManager::DeliverRewards(DateTime now) {
  float real = Time::realtimeSinceStartup();
  if (rewardedVideoClosed &&
      (rewardedVideoCompleted || real - rewardedVideoClosedTime >= earnedRewardGrace)) {
    rewardedVideoClosed = false;
    if (rewardedVideoCompleted) {
      if (showReward == eVideoRewardType::doubleReward) {
        lastShowDoubleRewardTime = lastShowDoubleRewardTime4request = now;
        StoreRewardTime(AdUnits::doubleRewardedVideoLastTimeKey, now);
        lastShowInterstitialTime = lastShowInterstitialTime4request =
            now.AddSeconds(-showInterstitialDelaySec / 2.0);
      } else {
        lastShowRewardTime = lastShowRewardTime4request = now;
        StoreRewardTime(AdUnits::rewardedVideoLastTimeKey, now);
      }
    }
    rewardedDelivered_ = true;
    if (rewardedSawClose_) destroyRewardedAfterClose = true;
    RewardCallback cb = std::move(finishedRewardCallback);
    finishedRewardCallback = nullptr;
    bool completed = rewardedVideoCompleted;
    rewardedVideoCompleted = false;
    Log(std::string("Rewarded video finished, completed: ") + Num::Format(completed));
    cb(completed, showReward, showRewardParam1, showRewardParam2);
  }
  if (rewardedInterstitialClosed && (rewardedInterstitialCompleted ||
                                     real - rewardedInterstitialClosedTime >= earnedRewardGrace)) {
    rewardedInterstitialClosed = false;
    rewardedInterstitialDelivered_ = true;
    if (rewardedInterstitialSawClose_) destroyRewardedInterstitialAfterClose = true;
    RewardCallback cb = std::move(finishedRewardedInterstitialCallback);
    finishedRewardedInterstitialCallback = nullptr;
    bool completed = rewardedInterstitialCompleted;
    rewardedInterstitialCompleted = false;
    Log(std::string("Rewarded interstitial finished, completed: ") + Num::Format(completed));
    cb(completed, showRewardedInterstitialType, showRewardedInterstitialParam1,
       showRewardedInterstitialParam2);
  }
}

// --- Loading ahead of need ---

void AdsManager::StepLoadAds(DateTime now) {
  float real = Time::realtimeSinceStartup();
  if (!bannerView && !Player_HasRemovedBannerAds()) CreateBanner();

  if (((now - lastShowRewardTime4request) > showRewardDelaySec - 60 ||
       (now - lastShowDoubleRewardTime4request) > showDoubleRewardDelaySec - 60) &&
      real - rewardedVideoLastRequestTime > kLoadGap && !rewardedVideoRequested && !rewardedAd)
    LoadRewarded(real);

  if (Player_HasRemovedFullscreenAds() || showInterstitialDelaySec < 1) return;
  double sinceInterstitial = now - lastShowInterstitialTime4request;
  if (sinceInterstitial > showInterstitialDelaySec - 60 &&
      real - interstitialLastRequestTime > kLoadGap && !interstitialRequested && !interstitialAd)
    LoadInterstitial(real);
  if (rewardedInterstitialDisplayChancePercent >= 1 &&
      sinceInterstitial > showInterstitialDelaySec - 65 && !rewardedInterstitialRequested &&
      !rewardedInterstitialAd)
    LoadRewardedInterstitial();
}

void AdsManager::LoadRewarded(float realNow) {
  const auto& units = AdUnits::Current(testAdUnits);
  std::string unit = rewardedVideoRequestType == AdUnitRequestType::Standard
                         ? units.rewardedStandard
                         : units.rewardedOptimized;
  rewardedVideoRequested = true;
  rewardedVideoLastRequestTime = realNow;
  Log("Rewarded: load " + unit);
  Ref<AdsManager> self = this;
  AdsSdk::Current().Load(AdFormat::Rewarded, unit,
                         [self](std::shared_ptr<FullScreenAd> ad, std::optional<ads::AdError> e) {
                           if (AdsManager* a = self.Get()) a->OnRewardedLoaded(ad, e);
                         });
}

void AdsManager::LoadInterstitial(float realNow) {
  const auto& units = AdUnits::Current(testAdUnits);
  std::string unit = interstitialRequestType == AdUnitRequestType::Standard
                         ? units.interstitialStandard
                         : units.interstitialOptimized;
  interstitialRequested = true;
  interstitialLastRequestTime = realNow;
  Log("Interstitial: load " + unit);
  Ref<AdsManager> self = this;
  AdsSdk::Current().Load(AdFormat::Interstitial, unit,
                         [self](std::shared_ptr<FullScreenAd> ad, std::optional<ads::AdError> e) {
                           if (AdsManager* a = self.Get()) a->OnInterstitialLoaded(ad, e);
                         });
}

void AdsManager::LoadRewardedInterstitial() {
  std::string unit = AdUnits::Current(testAdUnits).rewardedInterstitial;
  rewardedInterstitialRequested = true;
  Log("RewardedInterstitial: load " + unit);
  Ref<AdsManager> self = this;
  AdsSdk::Current().Load(AdFormat::RewardedInterstitial, unit,
                         [self](std::shared_ptr<FullScreenAd> ad, std::optional<ads::AdError> e) {
                           if (AdsManager* a = self.Get()) a->OnRewardedInterstitialLoaded(ad, e);
                         });
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad,
                                      std::optional<ads::AdError> error) {
  interstitialRequested = false;
  interstitialLastRequestTime = Time::realtimeSinceStartup();
  if (ad && !error) {
    Log("Interstitial: loaded");
    interstitialAd = ad;
    RegisterNotices(ad, AdFormat::Interstitial);
    return;
  }
  Log("Interstitial: load failed: " + (error ? error->message : std::string()));
  destroyInterstitialAfterClose = true;
  if (interstitialRequestType == AdUnitRequestType::Standard) {
    lastShowInterstitialTime4request = WallClock::Now();
    if (interstitialCanUseOptimized) interstitialRequestType = AdUnitRequestType::Optimized;
  } else {
    interstitialRequestType = AdUnitRequestType::Standard;
  }
}

void AdsManager::OnRewardedLoaded(std::shared_ptr<FullScreenAd> ad,
                                  std::optional<ads::AdError> error) {
  rewardedVideoRequested = false;
  rewardedVideoLastRequestTime = Time::realtimeSinceStartup();
  if (ad && !error) {
    Log("Rewarded: loaded");
    rewardedAd = ad;
    rewardedSawClose_ = rewardedDelivered_ = false;
    RegisterNotices(ad, AdFormat::Rewarded);
    return;
  }
  Log("Rewarded: load failed: " + (error ? error->message : std::string()));
  destroyRewardedAfterClose = true;
  if (rewardedVideoRequestType == AdUnitRequestType::Standard) {
    DateTime later = WallClock::Now().AddSeconds(showRewardDelaySec);
    lastShowRewardTime4request = lastShowDoubleRewardTime4request = later;
    if (rewardedVideoCanUseOptimized) rewardedVideoRequestType = AdUnitRequestType::Optimized;
  } else {
    rewardedVideoRequestType = AdUnitRequestType::Standard;
  }
  rewardedVideoLastRequestTime = Time::realtimeSinceStartup();
}

void AdsManager::OnRewardedInterstitialLoaded(std::shared_ptr<FullScreenAd> ad,
                                              std::optional<ads::AdError> error) {
  rewardedInterstitialRequested = false;
  if (ad && !error) {
    Log("RewardedInterstitial: loaded");
    rewardedInterstitialAd = ad;
    rewardedInterstitialSawClose_ = rewardedInterstitialDelivered_ = false;
    RegisterNotices(ad, AdFormat::RewardedInterstitial);
    return;
  }
  Log("RewardedInterstitial: load failed: " + (error ? error->message : std::string()));
  destroyRewardedInterstitialAfterClose = true;
}

// --- Notices of the shown units ---

void AdsManager::RegisterNotices(const std::shared_ptr<FullScreenAd>& ad, AdFormat format) {
  Ref<AdsManager> self = this;
  std::string name = FormatName(format);
  std::weak_ptr<FullScreenAd> unit = ad;
  ads::FullScreenNotices& n = ad->notices;
  // Money paid for a view says nothing about what is on screen.
  n.paid = [name](const ads::AdValue& v) {
    Log(name + ": paid " + std::to_string(v.valueMicros) + " " + v.currency);
  };
  n.clicked = [name] { Log(name + ": clicked"); };
  n.impression = [name] { Log(name + ": impression"); };
  n.opened = [self, name] {
    Log(name + ": opened");
    if (AdsManager* a = self.Get()) a->OnShowFullScreen(true);
  };
  n.closed = [self, name, format, unit] {
    Log(name + ": closed");
    if (AdsManager* a = self.Get()) a->OnUnitClosed(format, false, unit.lock());
  };
  n.failedToShow = [self, name, format, unit](const ads::AdError& e) {
    Log(name + ": failed to show: " + e.message);
    if (AdsManager* a = self.Get()) a->OnUnitClosed(format, true, unit.lock());
  };
}

void AdsManager::OnUnitClosed(AdFormat format, bool failed,
                              const std::shared_ptr<FullScreenAd>& unit) {
  OnShowFullScreen(false);
  float real = Time::realtimeSinceStartup();
  // A failed show will earn nothing: it ends at once.
  float closedAt = failed ? real - earnedRewardGrace : real;
  switch (format) {
    case AdFormat::Interstitial:
      destroyInterstitialAfterClose = true;
      break;
    case AdFormat::Rewarded:
      if (unit != rewardedAd) break;
      rewardedSawClose_ = true;
      // Earned, delivered, then closed: the closing adds nothing but the release.
      if (rewardedDelivered_) {
        destroyRewardedAfterClose = true;
        break;
      }
      if (!rewardedVideoClosed) {
        rewardedVideoClosed = true;
        rewardedVideoCompleted = false;
        rewardedVideoClosedTime = closedAt;
      }
      if (failed) {
        DateTime later = WallClock::Now().AddSeconds(showRewardDelaySec);
        lastShowRewardTime4request = lastShowDoubleRewardTime4request = later;
      }
      break;
    case AdFormat::RewardedInterstitial:
      if (unit != rewardedInterstitialAd) break;
      rewardedInterstitialSawClose_ = true;
      if (rewardedInterstitialDelivered_) {
        destroyRewardedInterstitialAfterClose = true;
        break;
      }
      if (!rewardedInterstitialClosed) {
        rewardedInterstitialClosed = true;
        rewardedInterstitialCompleted = false;
        rewardedInterstitialClosedTime = closedAt;
      }
      break;
    case AdFormat::Banner:
      break;
  }
}

void AdsManager::OnShowFullScreen(bool show) {
  fullScreenAdRequested = false;
  if (fullScreenAdVisible != show) {
    fullScreenAdVisible = show;
    fullScreenAdVisibleChanged = true;
  }
}

// --- Banner ---

void AdsManager::CreateBanner() {
  std::string unit = AdUnits::Current(testAdUnits).banner;
  Log("Banner: create " + unit);
  bannerView = AdsSdk::Current().CreateBanner(unit, ads::AdPosition::Bottom);
  Ref<AdsManager> self = this;
  ads::BannerNotices& n = bannerView->notices;
  n.impression = [] { Log("Banner: impression"); };
  n.clicked = [] { Log("Banner: clicked"); };
  n.paid = [](const ads::AdValue& v) {
    Log("Banner: paid " + std::to_string(v.valueMicros) + " " + v.currency);
  };
  n.loadFailed = [](const ads::AdError& e) { Log("Banner: load failed: " + e.message); };
  n.loaded = [self] {
    Log("Banner: loaded");
    if (AdsManager* a = self.Get()) {
      a->bannerLoaded = true;
      a->hideLoadedBanner = true;
    }
  };
  n.opened = [self] {
    if (AdsManager* a = self.Get()) a->OnShowFullScreen(true);
  };
  n.closed = [self] {
    if (AdsManager* a = self.Get()) a->OnShowFullScreen(false);
  };
  bannerView->Load();
  bannerView->Hide();
}

void AdsManager::ShowBanner() {
  if (AdsManager* a = instance.Get()) a->requestShowBanner = true;
}

void AdsManager::HideBanner() {
  if (AdsManager* a = instance.Get()) a->requestShowBanner = false;
}

void AdsManager::DestroyAdUnits() {
  for (auto* unit : {&interstitialAd, &rewardedAd, &rewardedInterstitialAd}) {
    if (*unit) (*unit)->Destroy();
    *unit = nullptr;
  }
  if (bannerView) bannerView->Destroy();
  bannerView = nullptr;
  bannerLoaded = bannerShown = false;
}

// --- Gates ---

bool AdsManager::CanShowNextFullScreenAd() {
  return initialized && isSupported && !Player_HasRemovedFullscreenAds() &&
         showInterstitialDelaySec > 0 &&
         (WallClock::Now() - lastShowInterstitialTime) >= showInterstitialDelaySec &&
         interstitialAd && interstitialAd->CanShowAd();
}

bool AdsManager::CanShowRewardedInterstitial() {
  return initialized && isSupported && !Player_HasRemovedFullscreenAds() &&
         showInterstitialDelaySec > 0 &&
         (WallClock::Now() - lastShowInterstitialTime) >= showInterstitialDelaySec &&
         rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
}

bool AdsManager::CanShowRewarded(eVideoRewardType kind) {
  if (!initialized || !isSupported) return false;
  bool dbl = kind == eVideoRewardType::doubleReward;
  DateTime last = dbl ? lastShowDoubleRewardTime : lastShowRewardTime;
  int delay = dbl ? showDoubleRewardDelaySec : showRewardDelaySec;
  // The no-ads item does not take rewarded videos away: the player asks for those.
  return (WallClock::Now() - last) >= delay && rewardedAd && rewardedAd->CanShowAd();
}

// --- Showing ---

bool AdsManager::ShowInterstitial() {
  if (!initialized || !isSupported || Player_HasRemovedFullscreenAds()) return false;
  if (!CanShowNextFullScreenAd()) return false;
  Log("Interstitial: show");
  fullScreenAdRequested = true;
  interstitialAd->Show();
  lastShowInterstitialTime = lastShowInterstitialTime4request = WallClock::Now();
  return true;
}

void AdsManager::ShowRewardedVideo() {
  if (!CanShowRewarded(showReward)) return;
  Log("Rewarded: show");
  Ref<AdsManager> self = this;
  rewardedAd->Show([self](int amount) {
    Log("Rewarded: earned " + std::to_string(amount));
    if (AdsManager* a = self.Get()) {
      a->rewardedVideoClosed = true;
      a->rewardedVideoCompleted = true;
    }
  });
}

bool AdsManager::ShowRewardedInterstitial() {
  if (!CanShowRewardedInterstitial()) return false;
  Log("RewardedInterstitial: show");
  Ref<AdsManager> self = this;
  rewardedInterstitialAd->Show([self](int amount) {
    Log("RewardedInterstitial: earned " + std::to_string(amount));
    if (AdsManager* a = self.Get()) {
      a->rewardedInterstitialClosed = true;
      a->rewardedInterstitialCompleted = true;
    }
  });
  lastShowInterstitialTime = lastShowInterstitialTime4request = WallClock::Now();
  return true;
}

// --- The static interface ---

void AdsManager::ShowRewardedVideo(eVideoRewardType kind, int param1, int param2,
                                   RewardCallback callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->finishedRewardCallback = std::move(callback);
  a->showReward = kind;
  a->showRewardParam1 = param1;
  a->showRewardParam2 = param2;
  a->questionResultCallback = nullptr;
  a->ShowRewardedVideo();
}

bool AdsManager::CanShowRewardedVideo(eVideoRewardType kind) {
  AdsManager* a = instance.Get();
  return a && a->CanShowRewarded(kind);
}

bool AdsManager::IsRewardedVideoLoaded() {
  AdsManager* a = instance.Get();
  return a && a->rewardedAd && a->rewardedAd->CanShowAd();
}

int AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType kind) {
  AdsManager* a = instance.Get();
  if (!a || !a->initialized || !a->isSupported) return -1;
  bool dbl = kind == eVideoRewardType::doubleReward;
  double elapsed = WallClock::Now() - (dbl ? a->lastShowDoubleRewardTime : a->lastShowRewardTime);
  double left = (dbl ? a->showDoubleRewardDelaySec : a->showRewardDelaySec) - elapsed;
  return left > 0 ? static_cast<int>(left) : 0;
}

void AdsManager::ShowFullScreenAd() {
  if (AdsManager* a = instance.Get()) a->ShowInterstitial();
}

bool AdsManager::CanShowFullScreenAd() {
  AdsManager* a = instance.Get();
  return a && a->CanShowNextFullScreenAd();
}

bool AdsManager::IsFullScreenAdVisible() {
  AdsManager* a = instance.Get();
  return a && a->fullScreenAdVisible;
}

bool AdsManager::IsFullScreenAdRequested() {
  AdsManager* a = instance.Get();
  return a && a->fullScreenAdRequested;
}

int AdsManager::GetRewardedInterstitialDisplayChancePercent() {
  AdsManager* a = instance.Get();
  return a ? a->rewardedInterstitialDisplayChancePercent : 0;
}

bool AdsManager::CanShowRewardedInterstitialAd() {
  AdsManager* a = instance.Get();
  return a && a->CanShowRewardedInterstitial();
}

bool AdsManager::DrawShowRewardedInterstitialAd() {
  AdsManager* a = instance.Get();
  if (!a || !a->CanShowRewardedInterstitial() || a->rewardedInterstitialDisplayChancePercent <= 0)
    return false;
  return Random::Range(0, 100) < a->rewardedInterstitialDisplayChancePercent;
}

void AdsManager::ShowRewardedInterstitialAd(eVideoRewardType kind, int param1, int param2,
                                            RewardCallback callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->showRewardedInterstitialType = kind;
  a->showRewardedInterstitialParam1 = param1;
  a->showRewardedInterstitialParam2 = param2;
  a->finishedRewardedInterstitialCallback = std::move(callback);
  a->ShowRewardedInterstitial();
}

void AdsManager::OnSkipShowRewardedInterstitialAd() {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->lastShowInterstitialTime = a->lastShowInterstitialTime4request =
      WallClock::Now().AddSeconds(-a->showInterstitialDelaySec / 2.0);
}

void AdsManager::ShowRewardedVideoWithConfirmMessage(const std::string& msg, eVideoRewardType kind,
                                                     int param1, int param2,
                                                     RewardCallback callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->finishedRewardCallback = std::move(callback);
  a->showReward = kind;
  a->showRewardParam1 = param1;
  a->showRewardParam2 = param2;
  a->questionResultCallback = nullptr;
  a->ShowRewardWindow(msg, true);
}

void AdsManager::ShowMessage(const std::string& msg, std::function<void(bool)> callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->questionResultCallback = std::move(callback);
  a->finishedRewardCallback = nullptr;
  a->showReward = eVideoRewardType::normal;
  a->showRewardParam1 = a->showRewardParam2 = 0;
  a->ShowRewardWindow(msg, false);
}

void AdsManager::ShowQuestionMessage(const std::string& msg, std::function<void(bool)> callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->questionResultCallback = std::move(callback);
  a->finishedRewardCallback = nullptr;
  a->showReward = eVideoRewardType::normal;
  a->showRewardParam1 = a->showRewardParam2 = 0;
  a->ShowRewardWindow(msg, true);
}

int AdsManager::AddOnShowFullScreenEvent(Component* owner, std::function<void(bool)> fn) {
  AdsManager* a = instance.Get();
  if (!a || !fn) return 0;
  int token = nextListenerToken++;
  a->onShowFullScreenEvent.push_back({token, owner, owner != nullptr, std::move(fn)});
  return token;
}

void AdsManager::RemoveOnShowFullScreenEvent(int token) {
  if (AdsManager* a = instance.Get())
    std::erase_if(a->onShowFullScreenEvent,
                  [token](const Listener& l) { return l.token == token; });
}

// --- Reward window ---

void AdsManager::ShowRewardWindow(const std::string& text, bool yesno) {
  GameObject* wnd = rewardWindow.Get();
  Camera* cam = MUI_Input::GetCamera();
  if (!wnd || !cam) return;
  if (TextMesh* t = rewardWindowText.Get()) t->text = text;
  Vector3 at = cam->transform()->position();
  wnd->transform()->SetPosition({at.x, at.y, at.z + 1});
  wnd->SetActive(true);
  if (GameObject* b = rewardWindowButtonYes.Get()) b->SetActive(yesno);
  if (GameObject* b = rewardWindowButtonNo.Get()) b->SetActive(yesno);
  if (GameObject* b = rewardWindowButtonClose.Get()) b->SetActive(!yesno);
  if (TextMesh* t = rewardWindowText.Get())
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void AdsManager::HideRewardWindow() {
  if (GameObject* wnd = rewardWindow.Get()) wnd->SetActive(false);
}

void AdsManager::OnRewardWindowYes() {
  HideRewardWindow();
  if (!questionResultCallback) {
    ShowRewardedVideo();
    return;
  }
  auto q = std::move(questionResultCallback);
  questionResultCallback = nullptr;
  q(true);
}

void AdsManager::OnRewardWindowNo() {
  HideRewardWindow();
  if (finishedRewardCallback) {
    RewardCallback cb = std::move(finishedRewardCallback);
    finishedRewardCallback = nullptr;
    cb(false, showReward, showRewardParam1, showRewardParam2);
  } else if (questionResultCallback) {
    auto q = std::move(questionResultCallback);
    questionResultCallback = nullptr;
    q(false);
  }
}

void AdsManager::OnRewardWindowClose() {
  HideRewardWindow();
  if (questionResultCallback) {
    auto q = std::move(questionResultCallback);
    questionResultCallback = nullptr;
    q(false);
  }
}
