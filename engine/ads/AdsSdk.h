#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

// The mobile ads SDK and its consent module as the game sees them. Every answer and
// notice arrives on the main thread, between frames, after the call that caused it.

struct AdError {
  int code = 0;
  std::string message;
};
using ErrorCallback = std::function<void(std::optional<AdError>)>;

struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;
};

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };
enum class AdPosition { Top, Bottom };

// Money an ad earned, as the network reports it (value in millionths of the currency).
struct AdValue {
  int64_t valueMicros = 0;
  int precision = 0;
  std::string currency;
};

// What a shown full-screen unit reports. Unset notices are skipped.
struct FullScreenNotices {
  std::function<void(const AdValue&)> paid;
  std::function<void()> clicked;
  std::function<void()> impression;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;
};

// A loaded interstitial, rewarded or rewarded-interstitial unit. It shows once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  virtual bool CanShowAd() const = 0;
  // Rewarded formats call `earned` with the reward amount when the viewer earned it.
  virtual void Show(std::function<void(int amount)> earned = nullptr) = 0;
  // Releases the unit; it reports nothing afterwards.
  virtual void Destroy() = 0;
  FullScreenNotices notices;
};
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

struct BannerNotices {
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const AdValue&)> paid;
  std::function<void(const AdError&)> loadFailed;
  std::function<void()> loaded;  // also after the banner refreshed itself
  std::function<void()> opened;
  std::function<void()> closed;
};

// A banner of the standard size. Like the real SDK, a banner shows itself once loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition p) = 0;
  virtual void Destroy() = 0;
  BannerNotices notices;
};

struct ConsentDebugSettings {
  std::vector<std::string> testDeviceHashedIds;
  std::optional<int> debugGeography;
};
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debugSettings;
};
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  virtual void Show(ErrorCallback done) = 0;
};
using ConsentFormCallback =
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // Consent module.
  virtual void UpdateConsentInfo(const ConsentRequestParameters& params, ErrorCallback done) = 0;
  virtual void LoadAndShowConsentFormIfRequired(ErrorCallback done) = 0;
  virtual bool CanRequestAds() = 0;
  virtual bool IsConsentFormAvailable() = 0;
  virtual void LoadConsentForm(ConsentFormCallback done) = 0;

  // Ads.
  virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;
  virtual void SetTestDeviceIds(const std::vector<std::string>& ids) = 0;
  virtual void Load(AdFormat format, const std::string& unitId, LoadCallback done) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition p) = 0;

  // The SDK in use: the simulated one unless another was installed.
  static AdsSdk& Current();
  static void Install(std::shared_ptr<AdsSdk> sdk);
};

}  // namespace engine::ads
