// The ads service's creation, start-up task, consent, settings and ad removal.
#include "services/ads/AdsManager.h"

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/EncryptedPrefs.h"
#include "services/ads/AdUnits.h"
#include "shell/config/GameConfig.h"
#include "shell/storage/SaveWrapper.h"
#include "toolkit/Platform.h"

using namespace engine;
using engine::ads::AdsSdk;

// Handed to the ads SDK by InitializeYielded when testDevices is on.
const std::array<const char*, 5> AdsManager::adTestDevices = {
    "6B1E9F3A0C8D4E2F9A7B5C3D1E0F2A4B", "0D2C4B6A8F9E1D3C5B7A9F0E2D4C6B8A",
    "A1B2C3D4E5F60718293A4B5C6D7E8F90", "F0E1D2C3B4A5968778695A4B3C2D1E0F",
    "1234ABCD5678EF901234ABCD5678EF90"};
// Kept apart from the ad devices because the consent request takes its own list, used when
// testDevicesConsent is on.
const std::array<const char*, 1> AdsManager::consentTestDevices = {
    "9F8E7D6C5B4A39281706F5E4D3C2B1A0"};

namespace {
std::optional<DateTime> logStart;

// The first call fixes time zero for the log's seconds; later calls return the same moment until
// ResetForTests clears it.
DateTime LogStart() {
  if (!logStart) logStart = WallClock::Now();
  return *logStart;
}

// "Optimized" when a draw from 0-99 falls below the percent, and whether the optimized
// unit may be used at all; or a fixed type.
void ReadRequestType(const char* percentKey, const char* typeKey,
                     AdsManager::AdUnitRequestType& type, bool& canUseOptimized) {
  using T = AdsManager::AdUnitRequestType;
  // The percent key wins over the type key, and with neither present both outputs keep their
  // values. At 30 percent, draws 0 to 29 pick Optimized and 30 to 99 Standard, yet canUseOptimized
  // is true either way. At 0 it is false and the type is Standard.
  if (GameConfig::HaveConfigValue(percentKey)) {
    int p = GameConfig::GetConfigValueAsInt(percentKey);
    canUseOptimized = p > 0;
    type = Random::Range(0, 100) < p ? T::Optimized : T::Standard;
  } else if (GameConfig::HaveConfigValue(typeKey)) {
    int v = GameConfig::GetConfigValueAsInt(typeKey);
    // In this older-style switch 0 means Optimized, and any other number means Standard.
    type = v == 0 ? T::Optimized : T::Standard;
    canUseOptimized = v == 0;
  }
}

// A missing key leaves the field alone, so its default or last value stands.
void ReadSwitch(const char* key, bool& field) {
  if (GameConfig::HaveConfigValue(key)) field = GameConfig::GetConfigValueAsBool(key);
}
void ReadInt(const char* key, int& field) {
  if (GameConfig::HaveConfigValue(key)) field = GameConfig::GetConfigValueAsInt(key);
}
}  // namespace

void RewardCallback::operator()(bool completed, eVideoRewardType kind, int p1, int p2) const {
  // A callback tied to an owner is dropped once that owner is gone, since its function may reach
  // into it. One made without an owner runs whenever it has a function.
  if (!fn || (hasOwner && !owner)) return;
  fn(completed, kind, p1, p2);
}

void AdsManager::Log(const std::string& msg) {
  if (!testLog) return;
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", WallClock::Now() - LogStart());
  // Before "::" the compiler looks only for types and namespaces, so this names the engine's Log
  // and not this method.
  Log::Info(std::string("Ads: (") + secs + ") " + msg);
}

void AdsManager::ResetForTests() {
  testLog = testIgnoreRemovedAds = testDevices = testAdUnits = testDevicesConsent = false;
  testAreaConsent = -1;
  instance = nullptr;
  // -100 makes the 5-second caches stale even at time 0: 0 - (-100) is 100, so the first check
  // reads the save.
  lastRemovedFullscreenCheckTime = lastRemovedBannerCheckTime = -100;
  lastRemovedFullscreenCheckVal = lastRemovedBannerCheckVal = false;
  logStart.reset();
}

void AdsManager::Awake() {
  // One service a run: a copy brought by a later scene goes.
  if (AdsManager* other = instance.Get(); other && other != this) {
    // Returns before touching the shared instance. Start and OnDestroy compare against it too, so
    // the extra copy neither starts the service nor clears the real one.
    Destroy(gameObject());
    return;
  }
  // Called for its side effect: it starts the log's clock here if nothing has been logged yet.
  LogStart();
  DontDestroyOnLoad(gameObject());
  instance = this;
  DateTime now = WallClock::Now();
  // Starting values until InitFromConfig replaces them with the stored times.
  lastShowRewardTime = lastShowRewardTime4request = now.AddDays(-1);
  lastShowDoubleRewardTime = lastShowDoubleRewardTime4request = now.AddDays(-1);
  // The first full-screen ad may come half the default delay after the start.
  lastShowInterstitialTime = lastShowInterstitialTime4request = now.AddSeconds(-240.0 / 2);
}

void AdsManager::Start() {
  if (instance.Get() != this) return;
  StartCoroutine(InitializeYielded());
  // The callback can outlive this component, so it holds a Ref and checks it, not a bare this.
  Ref<AdsManager> self = this;
  configToken_ = GameConfig::RegisterConfigValuesDownloadedCallback([self] {
    if (AdsManager* a = self.Get()) a->OnGameConfigUpdated();
  });
}

void AdsManager::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
  RemoveOfferWallNotices();
  // Token 0 means nothing was registered, as in a duplicate whose Start returned early.
  if (configToken_) GameConfig::UnregisterConfigValuesDownloadedCallback(configToken_);
  configToken_ = 0;
}

// With no stored stamp the answer is one day ago. A stamp of 18:00 read when the clock says 12:00
// becomes 12:00, so turning the clock back cannot stretch the wait beyond one normal delay.
DateTime AdsManager::ReadRewardTime(const char* key, DateTime now) {
  DateTime t = now.AddDays(-1);
  if (EncryptedPrefs::HasKey(key)) {
    // An unreadable stamp is long past; one ahead of the clock counts from now.
    t = DateTime::ParseSortable(EncryptedPrefs::GetString(key)).value_or(DateTime::MinValue());
    if (t > now) t = now;
  }
  return t;
}

void AdsManager::StoreRewardTime(const char* key, DateTime t) {
  // Must stay in the format that ReadRewardTime parses, or the stamp reads back as long past.
  EncryptedPrefs::SetString(key, t.ToSortable());
  EncryptedPrefs::Save();
}

void AdsManager::InitFromConfig() {
  // The editor logs whatever the config says; elsewhere a missing key leaves testLog unchanged.
  if (GameConfig::HaveConfigValue("Ads_testLog") || Platform::editor)
    testLog = Platform::editor || GameConfig::GetConfigValueAsBool("Ads_testLog");
  ReadSwitch("Ads_testIgnoreRemovedAds", testIgnoreRemovedAds);
  ReadSwitch("Ads_testDevices", testDevices);
  ReadSwitch("Ads_testAdUnits", testAdUnits);
  ReadSwitch("Ads_testDevicesConsent", testDevicesConsent);
  ReadInt("Ads_testAreaConsent", testAreaConsent);
  ReadInt("RewardedVideoDelaySec", showRewardDelaySec);
  ReadInt("DoubleRewardedVideoDelaySec", showDoubleRewardDelaySec);
  ReadInt("InterstitialAdDelaySec", showInterstitialDelaySec);
  ReadRequestType("InterstitialRequestTypePercent", "InterstitialRequestType",
                  interstitialRequestType, interstitialCanUseOptimized);
  ReadRequestType("RewardedVideoRequestTypePercent", "RewardedVideoRequestType",
                  rewardedVideoRequestType, rewardedVideoCanUseOptimized);
  ReadInt("RewardedInterstitialDisplayChancePercent", rewardedInterstitialDisplayChancePercent);
  DateTime now = WallClock::Now();
  // Both times of a pair start from the same stored stamp.
  lastShowRewardTime = lastShowRewardTime4request =
      ReadRewardTime(AdUnits::rewardedVideoLastTimeKey, now);
  lastShowDoubleRewardTime = lastShowDoubleRewardTime4request =
      ReadRewardTime(AdUnits::doubleRewardedVideoLastTimeKey, now);
}

// Runs in a fixed order: config, consent information, consent form, SDK start, offer wall. A
// failed consent step ends the task with initialized still false and the offer wall not set up.
Task AdsManager::InitializeYielded() {
  InitFromConfig();
  isSupported = (Platform::android || Platform::iOS) && !Platform::noAds;
  Log(std::string("isSupported: ") + Num::Format(isSupported) + " testLog: " +
      Num::Format(testLog) + " testIgnoreRemovedAds: " + Num::Format(testIgnoreRemovedAds) +
      " testDevices: " + Num::Format(testDevices) + " testAdUnits: " + Num::Format(testAdUnits) +
      " testDevicesConsent: " + Num::Format(testDevicesConsent) +
      " testAreaConsent: " + std::to_string(testAreaConsent));
  // Ad-network attribution on iOS is a system registration this build does not have.
  if (Platform::editor || !isSupported) {
    // Without the ads SDK the offer wall is still set up, and the service counts as initialized
    // although sdkInitialized is not set here.
    InitOfferWall();
    initialized = true;
    co_return;
  }

  AdsSdk& sdk = AdsSdk::Current();
  ads::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  // Debug settings go along only when a test switch is on; an area of -1 means none is forced.
  if (testDevicesConsent || testAreaConsent >= 0) {
    ads::ConsentDebugSettings debug;
    if (testDevicesConsent)
      debug.testDeviceHashedIds.assign(consentTestDevices.begin(), consentTestDevices.end());
    if (testAreaConsent >= 0) debug.debugGeography = testAreaConsent;
    request.debugSettings = debug;
  }

  Ref<AdsManager> self = this;
  // Raised before the request, because a callback that answered at once would otherwise have its
  // false overwritten and the loop below would never end.
  waitingForConsentInfoUpdated = true;
  Log("Consent: updating the consent information");
  sdk.UpdateConsentInfo(request, [self](std::optional<ads::AdError> e) {
    AdsManager* a = self.Get();
    if (!a) return;
    if (e) Log("Consent: information update failed: " + e->message);
    // The result is written before the waiting flag drops, since the task acts on it as soon as
    // the wait is over.
    a->waitingForConsentInfoUpdated_Success = !e;
    a->waitingForConsentInfoUpdated = false;
  });
  while (waitingForConsentInfoUpdated) co_await NextFrame();
  // On failure the form is not tried and no ads are set up.
  if (!waitingForConsentInfoUpdated_Success) co_return;

  waitingForConsentLoadAandShowCompleted = true;
  sdk.LoadAndShowConsentFormIfRequired([self](std::optional<ads::AdError> e) {
    AdsManager* a = self.Get();
    if (!a) return;
    if (e) Log("Consent: form failed: " + e->message);
    a->waitingForConsentLoadAandShowCompleted_Success = !e;
    a->waitingForConsentLoadAandShowCompleted = false;
  });
  while (waitingForConsentLoadAandShowCompleted) co_await NextFrame();
  if (!waitingForConsentLoadAandShowCompleted_Success) co_return;

  // Asked only after the form step, when the player's answer is known.
  bool canRequest = sdk.CanRequestAds();
  Log(std::string("Consent: can request ads: ") + Num::Format(canRequest));
  // The iOS tracking permission: never asked in this build.
  while (waitingForiOSATT) co_await NextFrame();
  if (!canRequest) co_return;

  sdk.Initialize([self](const std::vector<ads::AdapterStatus>& adapters) {
    for (const auto& s : adapters)
      Log("Adapter: " + s.name + ", state: " + (s.ready ? "Ready" : "NotReady") +
          ", description: " + s.description);
    if (AdsManager* a = self.Get()) a->sdkInitialized = true;
  });
  // Set before initialized turns true at the end of this task.
  if (testDevices)
    sdk.SetTestDeviceIds(std::vector<std::string>(adTestDevices.begin(), adTestDevices.end()));
  while (!sdkInitialized) co_await NextFrame();
  InitOfferWall();
  initialized = true;
  Log("Initialized");
}

// The editor answers true before the initialized check, so the button can be tried there without
// the SDK having started.
bool AdsManager::IsAdsConsentWindowAvailable() {
  if (!(Platform::android || Platform::iOS) || Platform::noAds) return false;
  if (Platform::editor) return true;
  if (!initialized) return false;
  return AdsSdk::Current().IsConsentFormAvailable();
}

void AdsManager::ShowAdsConsentWindow() {
  Log("ShowAdsConsentWindow");
  if (!IsAdsConsentWindowAvailable()) return;
  // Two steps, each with its own callback: load the form, then show it. Neither lambda captures
  // this, so the component may go away in between.
  AdsSdk::Current().LoadConsentForm(
      [](std::shared_ptr<ads::ConsentForm> form, std::optional<ads::AdError> e) {
        if (e || !form) {
          Log("Consent: form load failed" + (e ? ": " + e->message : std::string()));
          return;
        }
        form->Show([](std::optional<ads::AdError> shown) {
          Log(shown ? "Consent: form failed: " + shown->message : "Consent: form shown");
        });
      });
}

// For callers without a component at hand; with no service alive it answers false.
bool AdsManager::IsEditAdsConsentWindowAvailable() {
  AdsManager* a = instance.Get();
  return a && a->IsAdsConsentWindowAvailable();
}

void AdsManager::EditAdsConsentWindow() {
  if (AdsManager* a = instance.Get()) a->ShowAdsConsentWindow();
}

bool AdsManager::Player_HasRemovedFullscreenAds() {
  if (testIgnoreRemovedAds) return false;
  float now = Time::realtimeSinceStartup();
  // The answer is kept for 5 seconds: a check at 12.0 serves callers until 17.0, so a purchase can
  // take that long to be noticed.
  if (now - lastRemovedFullscreenCheckTime < 5) return lastRemovedFullscreenCheckVal;
  lastRemovedFullscreenCheckTime = now;
  // The presence of a key is what counts here, not its value.
  bool removed = SaveWrapper::HasKey("shopMapPack1") || SaveWrapper::HasKey("Upgrade110");
  if (removed) {
    // Either key grants the whole no-ads item, as the shop does.
    SaveWrapper::SetInt("shopMapPack1", 173);
    // Writing Upgrade170 as well makes the banner check pass through its own key.
    SaveWrapper::SetInt("Upgrade110", 1);
    SaveWrapper::SetInt("Upgrade170", 1);
  }
  lastRemovedFullscreenCheckVal = removed;
  return removed;
}

// Has its own 5-second cache on top of the full-screen one, and the delays can add up. If the
// full-screen check ran at 0, shopMapPack1 was saved at 1 and this check ran at 4.9, the cached
// false holds here until 9.9.
bool AdsManager::Player_HasRemovedBannerAds() {
  if (testIgnoreRemovedAds) return false;
  float now = Time::realtimeSinceStartup();
  if (now - lastRemovedBannerCheckTime < 5) return lastRemovedBannerCheckVal;
  lastRemovedBannerCheckTime = now;
  lastRemovedBannerCheckVal = Player_HasRemovedFullscreenAds() || SaveWrapper::HasKey("Upgrade170");
  return lastRemovedBannerCheckVal;
}

void AdsManager::DevTestResetVideoRewardTimer() {
  AdsManager* a = instance.Get();
  if (!a) return;
  DateTime dayAgo = WallClock::Now().AddDays(-1);
  a->lastShowInterstitialTime = a->lastShowInterstitialTime4request = dayAgo;
  a->lastShowRewardTime = a->lastShowRewardTime4request = dayAgo;
  a->lastShowDoubleRewardTime = a->lastShowDoubleRewardTime4request = dayAgo;
  // The stored stamps are moved back too, or the next InitFromConfig would read the old times
  // again.
  EncryptedPrefs::SetString(AdUnits::rewardedVideoLastTimeKey, dayAgo.ToSortable());
  EncryptedPrefs::SetString(AdUnits::doubleRewardedVideoLastTimeKey, dayAgo.ToSortable());
  EncryptedPrefs::Save();
}

void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
  // Fields and messages are bound by these strings, so renaming a member does not rename what the
  // engine looks up.
  t.Field("rewardWindow", &AdsManager::rewardWindow)
      .Field("rewardWindowText", &AdsManager::rewardWindowText)
      .Field("rewardWindowButtonYes", &AdsManager::rewardWindowButtonYes)
      .Field("rewardWindowButtonNo", &AdsManager::rewardWindowButtonNo)
      .Field("rewardWindowButtonClose", &AdsManager::rewardWindowButtonClose)
      .Field("offerWallObject", &AdsManager::offerWallObject)
      .Message("OnRewardWindowYes", &AdsManager::OnRewardWindowYes)
      .Message("OnRewardWindowNo", &AdsManager::OnRewardWindowNo)
      .Message("OnRewardWindowClose", &AdsManager::OnRewardWindowClose);
}
