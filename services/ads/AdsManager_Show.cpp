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
// Compared with a strict greater-than on real time, so setting the device's clock back or forward
// does not change this gap.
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
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // still warn when a new format is left out.
  return "?";
}
}  // namespace

// One of the two rewarded formats (the video and the rewarded interstitial), by reference
// to its fields: the two close, wait for the earned notice and pay out alike.
struct AdsManager::RewardedSlot {
  // Apart from this text, the members are references into the service, so a slot is built where it
  // is needed and dropped again. Kept longer, it would dangle once the service is gone.
  const char* finishedLog;
  std::shared_ptr<FullScreenAd>& ad;
  bool& closed;
  bool& completed;
  float& closedTime;
  bool& sawClose;
  bool& delivered;
  bool& destroyAfterClose;
  RewardCallback& callback;
  eVideoRewardType& kind;
  int& param1;
  int& param2;

  // Closed, and either earned or past the wait for a late earned notice.
  bool Due(float realNow) const {
    // With a grace of 1 s, a unit that closed at 10.0 unpaid is due from 11.0 on, while one that
    // has earned is due at the very next step.
    return closed && (completed || realNow - closedTime >= earnedRewardGrace);
  }

  // The unit's closing notice (or its failure to show). False where the result already
  // went out: earned, delivered, then closed, the closing adds nothing but the release.
  bool NoteClosed(float closedAt) {
    // Noted even when the result is already out, because the unit may only be destroyed after its
    // closing.
    sawClose = true;
    if (delivered) {
      destroyAfterClose = true;
      return false;
    }
    // If the earned notice came first, closed is already true and completed holds the reward.
    // Resetting them here would turn a paid view into an unpaid one.
    if (!closed) {
      closed = true;
      completed = false;
      closedTime = closedAt;
    }
    return true;
  }

  // Ends the pending request. Its state is cleared and the callback moved out before the call, so
  // a callback that asks for another ad at once stores its new request in clean fields and does
  // not have it wiped on return.
  void Deliver() {
    closed = false;
    delivered = true;
    // Without a closing notice so far the ad may still be on screen; NoteClosed then raises the
    // release flag later.
    if (sawClose) destroyAfterClose = true;
    RewardCallback cb = std::move(callback);
    // A moved-from std::function is left in an unspecified state, so the field is emptied
    // explicitly.
    callback = nullptr;
    bool done = completed;
    completed = false;
    Log(std::string(finishedLog) + " finished, completed: " + Num::Format(done));
    cb(done, kind, param1, param2);
  }
};

// Every format but RewardedInterstitial gets the video's fields, so callers pass only the two
// rewarded formats. The braces fill the slot by position: swapping two bools here would compile
// and mix up their meaning.
AdsManager::RewardedSlot AdsManager::SlotOf(AdFormat format) {
  // One field a line, in the order of the slot's fields.
  // clang-format off
  if (format == AdFormat::RewardedInterstitial)
    return {
        "Rewarded interstitial",
        rewardedInterstitialAd,
        rewardedInterstitialClosed,
        rewardedInterstitialCompleted,
        rewardedInterstitialClosedTime,
        rewardedInterstitialSawClose_,
        rewardedInterstitialDelivered_,
        destroyRewardedInterstitialAfterClose,
        finishedRewardedInterstitialCallback,
        showRewardedInterstitialType,
        showRewardedInterstitialParam1,
        showRewardedInterstitialParam2,
    };
  return {
      "Rewarded video",
      rewardedAd,
      rewardedVideoClosed,
      rewardedVideoCompleted,
      rewardedVideoClosedTime,
      rewardedSawClose_,
      rewardedDelivered_,
      destroyRewardedAfterClose,
      finishedRewardCallback,
      showReward,
      showRewardParam1,
      showRewardParam2,
  };
  // clang-format on
}

// --- Per-frame step ---

void AdsManager::Update() {
  // Until start-up is done nothing below runs: no loads, no payouts, no banner changes and no
  // visibility calls.
  if (!initialized || !isSupported) return;
  DateTime now = WallClock::Now();
  // Comes before the loads and payouts, so that both work with clocks already corrected for this
  // step.
  ClampClocks(now);
  StepOfferWall();
  StepLoadAds(now);

  // The SDK notices only set flags; listeners are called from here, at a fixed point of the frame.
  if (fullScreenAdVisibleChanged) {
    fullScreenAdVisibleChanged = false;
    // Shown and gone again between two steps: the listeners heard nothing and need not.
    if (fullScreenAdVisible != fullScreenAdVisibleRaised_) {
      // Stored before the calls, so the comparison in a later step is made against what this round
      // announced.
      fullScreenAdVisibleRaised_ = fullScreenAdVisible;
      std::erase_if(onShowFullScreenEvent,
                    [](const Listener& l) { return l.hasOwner && !l.owner; });
      // A copy, because a listener may add or remove listeners while it runs, which would
      // invalidate an iteration over the member. The owner is tested again in the loop since an
      // earlier listener may have destroyed it.
      std::vector<Listener> listeners = onShowFullScreenEvent;
      for (const Listener& l : listeners)
        if (!l.hasOwner || l.owner) l.fn(fullScreenAdVisible);
    }
  }

  // Destroys a unit whose flag was raised by a notice, a payout or a failed load. After a failed
  // load there is no unit to destroy and only the flag is cleared.
  auto release = [](bool& flag, std::shared_ptr<FullScreenAd>& unit) {
    if (!flag) return;
    flag = false;
    if (unit) unit->Destroy();
    unit = nullptr;
  };
  // Runs before DeliverRewards, so a rewarded unit flagged by a payout in this step is destroyed
  // in the next one. As StepLoadAds ran earlier still and wants an empty slot, a replacement can
  // be requested one step after that at the soonest.
  release(destroyInterstitialAfterClose, interstitialAd);
  release(destroyRewardedInterstitialAfterClose, rewardedInterstitialAd);
  release(destroyRewardedAfterClose, rewardedAd);

  DeliverRewards(now);

  if (hideLoadedBanner) {
    hideLoadedBanner = false;
    // A loaded banner shows itself; a banner that refreshed while wanted stays.
    if (bannerView && !(requestShowBanner && bannerShown)) bannerView->Hide();
  }
  // Raised by the showing below, so the position is set once more in the step after the banner
  // appeared.
  if (bannerUpdatePosition) {
    bannerUpdatePosition = false;
    if (bannerView) bannerView->SetPosition(ads::AdPosition::Bottom);
  }
  // Compares what the game asked for with what is on screen, so ShowBanner may come long before
  // the banner has loaded: the request waits here until bannerLoaded is set.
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
  // If a video was watched at 18:00 and the device now says 15:00, the time becomes 15:00 and the
  // player waits one normal delay instead of three hours more.
  lastShowRewardTime = std::min(lastShowRewardTime, now);
  lastShowDoubleRewardTime = std::min(lastShowDoubleRewardTime, now);
  // A failed rewarded load or show sets the lead clocks to its own time plus this same delay, so
  // the limit never shortens a regular postponement.
  DateTime leadLimit = now.AddSeconds(showRewardDelaySec);
  lastShowRewardTime4request = std::min(lastShowRewardTime4request, leadLimit);
  lastShowDoubleRewardTime4request = std::min(lastShowDoubleRewardTime4request, leadLimit);
}

// Pays out what is due, the video first. The clocks are set before Deliver, so a callback that
// asks CanShowRewardedVideo already sees the new delay.
void AdsManager::DeliverRewards(DateTime now) {
  float real = Time::realtimeSinceStartup();
  RewardedSlot video = SlotOf(AdFormat::Rewarded);
  if (video.Due(real)) {
    // Only an earned video restarts its clock; after one that was broken off the player need not
    // wait out the delay again.
    if (rewardedVideoCompleted) {
      if (showReward == eVideoRewardType::doubleReward) {
        lastShowDoubleRewardTime = lastShowDoubleRewardTime4request = now;
        StoreRewardTime(AdUnits::doubleRewardedVideoLastTimeKey, now);
        // A double reward also sets the interstitial clock to half its delay ago: with 240 s it
        // reads 120 s back, so the next interstitial is allowed 120 s from now.
        lastShowInterstitialTime = lastShowInterstitialTime4request =
            now.AddSeconds(-showInterstitialDelaySec / 2.0);
      } else {
        lastShowRewardTime = lastShowRewardTime4request = now;
        StoreRewardTime(AdUnits::rewardedVideoLastTimeKey, now);
      }
    }
    video.Deliver();
  }
  // No clock is set here, because ShowRewardedInterstitial restarted the interstitial clock when
  // the ad was shown.
  RewardedSlot interstitial = SlotOf(AdFormat::RewardedInterstitial);
  if (interstitial.Due(real)) interstitial.Deliver();
}

// --- Loading ahead of need ---

void AdsManager::StepLoadAds(DateTime now) {
  float real = Time::realtimeSinceStartup();
  // Also makes a new banner after DestroyAdUnits has cleared the old one.
  if (!bannerView && !Player_HasRemovedBannerAds()) CreateBanner();

  // Loading opens 60 s before the delay ends: with 120 s, once more than 60 s have passed on the
  // lead clock. One unit serves both reward kinds, so either clock is enough. This stands above
  // the ad-removal test because rewarded videos stay available to players who removed ads.
  if (((now - lastShowRewardTime4request) > showRewardDelaySec - 60 ||
       (now - lastShowDoubleRewardTime4request) > showDoubleRewardDelaySec - 60) &&
      real - rewardedVideoLastRequestTime > kLoadGap && !rewardedVideoRequested && !rewardedAd)
    LoadRewarded(real);

  if (Player_HasRemovedFullscreenAds() || showInterstitialDelaySec < 1) return;
  double sinceInterstitial = now - lastShowInterstitialTime4request;
  // With a delay of 240 s the load starts after 180 s, which leaves about a minute to have the ad
  // ready when the gate opens.
  if (sinceInterstitial > showInterstitialDelaySec - 60 &&
      real - interstitialLastRequestTime > kLoadGap && !interstitialRequested && !interstitialAd)
    LoadInterstitial(real);
  // Starts 5 s ahead of the plain interstitial on the same clock, after 175 s of a 240 s delay,
  // and only if the configured chance lets such an ad be drawn at all.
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
  // Set before the call: if the answer arrived inside Load, a flag raised afterwards would stay up
  // and block further loads.
  rewardedVideoRequested = true;
  rewardedVideoLastRequestTime = realNow;
  LoadUnit(AdFormat::Rewarded, unit, &AdsManager::OnRewardedLoaded);
}

void AdsManager::LoadInterstitial(float realNow) {
  const auto& units = AdUnits::Current(testAdUnits);
  std::string unit = interstitialRequestType == AdUnitRequestType::Standard
                         ? units.interstitialStandard
                         : units.interstitialOptimized;
  interstitialRequested = true;
  interstitialLastRequestTime = realNow;
  LoadUnit(AdFormat::Interstitial, unit, &AdsManager::OnInterstitialLoaded);
}

void AdsManager::LoadRewardedInterstitial() {
  std::string unit = AdUnits::Current(testAdUnits).rewardedInterstitial;
  rewardedInterstitialRequested = true;
  LoadUnit(AdFormat::RewardedInterstitial, unit, &AdsManager::OnRewardedInterstitialLoaded);
}

// Shared path of the three formats; the member pointer names the handler. The lambda holds a Ref
// and looks the service up again when the answer comes, which may be after a scene change or
// shutdown.
void AdsManager::LoadUnit(AdFormat format, const std::string& unit, LoadedFn onLoaded) {
  Log(std::string(FormatName(format)) + ": load " + unit);
  Ref<AdsManager> self = this;
  AdsSdk::Current().Load(
      format, unit,
      [self, onLoaded](std::shared_ptr<FullScreenAd> ad, std::optional<ads::AdError> e) {
        if (AdsManager* a = self.Get()) (a->*onLoaded)(ad, e);
      });
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad,
                                      std::optional<ads::AdError> error) {
  interstitialRequested = false;
  // Restarts the gap at the answer. A load asked for at 100 s and refused at 108 s is not repeated
  // before 111 s.
  interstitialLastRequestTime = Time::realtimeSinceStartup();
  if (ad && !error) {
    Log("Interstitial: loaded");
    interstitialAd = ad;
    RegisterNotices(ad, AdFormat::Interstitial);
    return;
  }
  Log("Interstitial: load failed: " + (error ? error->message : std::string()));
  destroyInterstitialAfterClose = true;
  // A failure walks through the unit types. After the optimized unit fails, the standard one is
  // tried as soon as the load gap is over. If that fails too, the lead clock restarts, so with a
  // 240 s delay the next try comes after 180 s. The clock that gates showing is left alone.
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
    // A new unit has neither closed nor paid. Were the delivered mark of the previous unit left
    // up, NoteClosed would ignore this unit's closing and its unpaid result would never go out.
    rewardedSawClose_ = rewardedDelivered_ = false;
    RegisterNotices(ad, AdFormat::Rewarded);
    return;
  }
  Log("Rewarded: load failed: " + (error ? error->message : std::string()));
  destroyRewardedAfterClose = true;
  // As for interstitials, the optimized unit falls back to the standard one. When that fails, both
  // lead clocks go one delay into the future: with 120 s, loading waits until 180 s after the
  // failure, the 120 s plus the 60 s at which loading opens. Remaining times shown to the player
  // use the other clocks and do not change.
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
    // Cleared for the same reason as for the video: the marks belong to one unit, not to the
    // format.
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
  // The notices are stored in the unit itself, so capturing a shared_ptr would form a cycle and
  // keep the unit alive for good.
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
  // Done for a failed show as well, so that fullScreenAdRequested does not stay up for an ad that
  // never opened.
  OnShowFullScreen(false);
  // A failed show at 50 s gets the closing time 49 s, so with a grace of 1 s the slot is due at
  // the next step and the requester hears false without delay.
  float real = Time::realtimeSinceStartup();
  // A failed show will earn nothing: it ends at once.
  float closedAt = failed ? real - earnedRewardGrace : real;
  switch (format) {
    case AdFormat::Interstitial:
      // Nothing is paid out for an interstitial, so it can be released at the next step.
      destroyInterstitialAfterClose = true;
      break;
    case AdFormat::Rewarded:
      // The comparison keeps a late notice of a replaced unit from closing the current one.
      // NoteClosed stands before the failed test because it has to run for normal closings too. A
      // failed show postpones loading by the lead clocks only.
      if (unit == rewardedAd && SlotOf(format).NoteClosed(closedAt) && failed) {
        DateTime later = WallClock::Now().AddSeconds(showRewardDelaySec);
        lastShowRewardTime4request = lastShowDoubleRewardTime4request = later;
      }
      break;
    case AdFormat::RewardedInterstitial:
      if (unit == rewardedInterstitialAd) SlotOf(format).NoteClosed(closedAt);
      break;
    case AdFormat::Banner:
      break;
  }
}

// Only records the state; Update informs the listeners. The requested flag falls on opening as
// well as on closing, so it covers just the time between asking for an ad and hearing from it.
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
  // Sets flags and leaves hiding to Update. This notice may come again on a refresh, and Update
  // then decides whether the banner stays.
  n.loaded = [self] {
    Log("Banner: loaded");
    if (AdsManager* a = self.Get()) {
      a->bannerLoaded = true;
      a->hideLoadedBanner = true;
    }
  };
  // What a banner opens counts as full screen, so the listeners hear of it just as they do for an
  // interstitial.
  n.opened = [self] {
    if (AdsManager* a = self.Get()) a->OnShowFullScreen(true);
  };
  n.closed = [self] {
    if (AdsManager* a = self.Get()) a->OnShowFullScreen(false);
  };
  bannerView->Load();
  // The banner starts hidden; Update shows it once it has loaded and the game has asked for it.
  bannerView->Hide();
}

void AdsManager::ShowBanner() {
  // Only notes the wish, which Update carries out. It outlives DestroyAdUnits, so a banner created
  // later shows up without a second call.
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
  // These describe the destroyed banner; left up, they would make Update treat the next one as
  // loaded and already shown.
  bannerLoaded = bannerShown = false;
}

// --- Gates ---

// Interstitials and rewarded interstitials share one delay, and the no-ads item stops both.
bool AdsManager::CanShowInterstitialUnit(const std::shared_ptr<FullScreenAd>& unit) {
  // Tests the show clock, not the lead clock, so the full delay applies: at 239 s of 240 the
  // answer is still false even with an ad loaded.
  return initialized && isSupported && !Player_HasRemovedFullscreenAds() &&
         showInterstitialDelaySec > 0 &&
         (WallClock::Now() - lastShowInterstitialTime) >= showInterstitialDelaySec && unit &&
         unit->CanShowAd();
}

bool AdsManager::CanShowNextFullScreenAd() { return CanShowInterstitialUnit(interstitialAd); }

bool AdsManager::CanShowRewardedInterstitial() {
  return CanShowInterstitialUnit(rewardedInterstitialAd);
}

// The kind only selects clock and delay; both kinds draw on the same loaded unit, so showing one
// uses up the ad for the other.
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
  // Raised before Show, since the opened notice clears it; the other way round, a notice arriving
  // within the call would leave it up.
  fullScreenAdRequested = true;
  interstitialAd->Show();
  // The delay counts from the showing, not from the closing, and a show that fails afterwards has
  // still used it.
  lastShowInterstitialTime = lastShowInterstitialTime4request = WallClock::Now();
  return true;
}

void AdsManager::ShowRewardedVideo() {
  // With the gate closed no ad runs and so no callback is made; requesters check
  // CanShowRewardedVideo before they ask.
  if (!CanShowRewarded(showReward)) return;
  ShowRewardedUnit(AdFormat::Rewarded);
}

bool AdsManager::ShowRewardedInterstitial() {
  if (!CanShowRewardedInterstitial()) return false;
  ShowRewardedUnit(AdFormat::RewardedInterstitial);
  lastShowInterstitialTime = lastShowInterstitialTime4request = WallClock::Now();
  return true;
}

// The earned notice marks the slot both closed and completed, which makes it due at once even if
// the closing notice is still to come. If the closing came first, this turns the waiting result
// into a paid one as long as the grace lasts.
void AdsManager::ShowRewardedUnit(AdFormat format) {
  std::string name = FormatName(format);
  Log(name + ": show");
  Ref<AdsManager> self = this;
  SlotOf(format).ad->Show([self, format, name](int amount) {
    Log(name + ": earned " + std::to_string(amount));
    if (AdsManager* a = self.Get()) {
      // The slot is built afresh here, after the service was found alive; one captured at the
      // showing would carry references to a service that may be gone.
      RewardedSlot slot = a->SlotOf(format);
      slot.closed = true;
      slot.completed = true;
    }
  });
}

// --- The static interface ---

void AdsManager::ShowRewardedVideo(eVideoRewardType kind, int param1, int param2,
                                   RewardCallback callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  // Must come before the show, whose gate reads the reward kind from the pending fields.
  a->SetPendingReward(kind, param1, param2, std::move(callback));
  a->ShowRewardedVideo();
}

void AdsManager::SetPendingReward(eVideoRewardType kind, int param1, int param2,
                                  RewardCallback callback) {
  finishedRewardCallback = std::move(callback);
  showReward = kind;
  showRewardParam1 = param1;
  showRewardParam2 = param2;
  // OnRewardWindowYes takes a stored question as a sign that no video is meant, so an old one has
  // to go before a video is pending.
  questionResultCallback = nullptr;
}

bool AdsManager::CanShowRewardedVideo(eVideoRewardType kind) {
  AdsManager* a = instance.Get();
  return a && a->CanShowRewarded(kind);
}

bool AdsManager::IsRewardedVideoLoaded() {
  AdsManager* a = instance.Get();
  // Ignores the delay, so this can be true while CanShowRewardedVideo is still false.
  return a && a->rewardedAd && a->rewardedAd->CanShowAd();
}

int AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType kind) {
  AdsManager* a = instance.Get();
  if (!a || !a->initialized || !a->isSupported) return -1;
  bool dbl = kind == eVideoRewardType::doubleReward;
  double elapsed = WallClock::Now() - (dbl ? a->lastShowDoubleRewardTime : a->lastShowRewardTime);
  double left = (dbl ? a->showDoubleRewardDelaySec : a->showRewardDelaySec) - elapsed;
  // Fractions are cut off: 120 s of delay with 30.4 s elapsed gives 89. A 0 speaks only of the
  // delay, not of whether a video is loaded, and -1 means the service is not ready.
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
  // Each call draws anew, so a caller draws once per occasion and keeps the answer. With a chance
  // of 30, a draw of 29 passes and 30 does not.
  return Random::Range(0, 100) < a->rewardedInterstitialDisplayChancePercent;
}

void AdsManager::ShowRewardedInterstitialAd(eVideoRewardType kind, int param1, int param2,
                                            RewardCallback callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  // Kept apart from the video's pending fields, so the two kinds of request do not overwrite each
  // other.
  a->showRewardedInterstitialType = kind;
  a->showRewardedInterstitialParam1 = param1;
  a->showRewardedInterstitialParam2 = param2;
  a->finishedRewardedInterstitialCallback = std::move(callback);
  a->ShowRewardedInterstitial();
}

void AdsManager::OnSkipShowRewardedInterstitialAd() {
  AdsManager* a = instance.Get();
  if (!a) return;
  // Declining costs half the delay: with 240 s the clock reads 120 s back, and both interstitial
  // formats are allowed again after another 120 s.
  a->lastShowInterstitialTime = a->lastShowInterstitialTime4request =
      WallClock::Now().AddSeconds(-a->showInterstitialDelaySec / 2.0);
}

void AdsManager::ShowRewardedVideoWithConfirmMessage(const std::string& msg, eVideoRewardType kind,
                                                     int param1, int param2,
                                                     RewardCallback callback) {
  AdsManager* a = instance.Get();
  if (!a) return;
  // The request is stored first and the window only decides over it: Yes starts the video, No
  // calls the callback with false.
  a->SetPendingReward(kind, param1, param2, std::move(callback));
  a->ShowRewardWindow(msg, true);
}

void AdsManager::ShowMessage(const std::string& msg, std::function<void(bool)> callback) {
  AskInRewardWindow(msg, std::move(callback), false);
}

void AdsManager::ShowQuestionMessage(const std::string& msg, std::function<void(bool)> callback) {
  AskInRewardWindow(msg, std::move(callback), true);
}

// A message (yesno: a question) in the reward window with no video behind it.
void AdsManager::AskInRewardWindow(const std::string& msg, std::function<void(bool)> callback,
                                   bool yesno) {
  AdsManager* a = instance.Get();
  if (!a) return;
  a->questionResultCallback = std::move(callback);
  // OnRewardWindowNo looks at the reward callback first; one left from an earlier request would
  // receive the answer instead of this question.
  a->finishedRewardCallback = nullptr;
  a->showReward = eVideoRewardType::normal;
  a->showRewardParam1 = a->showRewardParam2 = 0;
  a->ShowRewardWindow(msg, yesno);
}

int AdsManager::AddOnShowFullScreenEvent(Component* owner, std::function<void(bool)> fn) {
  AdsManager* a = instance.Get();
  if (!a || !fn) return 0;
  int token = nextListenerToken++;
  // Whether an owner was given is stored separately, because later an empty reference alone could
  // not tell a listener without owner from one whose owner is gone. Tokens start at 1, so 0 can
  // mean that nothing was registered.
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
  // Without a window or a camera to place it by, nothing is shown, and the stored callback gets no
  // answer from a button.
  if (!wnd || !cam) return;
  if (TextMesh* t = rewardWindowText.Get()) t->text = text;
  Vector3 at = cam->transform()->position();
  // Lines the window up with the camera in x and y, one unit further along z, wherever the current
  // scene has its camera.
  wnd->transform()->SetPosition({at.x, at.y, at.z + 1});
  wnd->SetActive(true);
  // A question offers Yes and No, a plain message only Close.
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
  // Hidden before any callback runs, because a callback may open the window again for its next
  // message and hiding afterwards would close that one.
  HideRewardWindow();
  if (!questionResultCallback) {
    ShowRewardedVideo();
    return;
  }
  AnswerQuestion(true);
}

// Calls the pending question's callback once.
void AdsManager::AnswerQuestion(bool answer) {
  // Moved out before the call, so a callback may ask a new question without losing it. Callers
  // make sure a question is pending, since calling an empty std::function throws.
  auto q = std::move(questionResultCallback);
  questionResultCallback = nullptr;
  q(answer);
}

void AdsManager::OnRewardWindowNo() {
  HideRewardWindow();
  if (finishedRewardCallback) {
    // Emptied before the call, so the refusal goes out once and the callback may file a new
    // request.
    RewardCallback cb = std::move(finishedRewardCallback);
    finishedRewardCallback = nullptr;
    cb(false, showReward, showRewardParam1, showRewardParam2);
  } else if (questionResultCallback) {
    AnswerQuestion(false);
  }
}

void AdsManager::OnRewardWindowClose() {
  HideRewardWindow();
  // Closing a message counts as the answer false, so its callback learns that the window has gone
  // but never gets true this way.
  if (questionResultCallback) AnswerQuestion(false);
}
