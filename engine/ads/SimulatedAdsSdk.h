#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/FrameStartQueue.h"

namespace engine::ads {

// An ads network that lives in this process. By default it is the network of the
// shipped game on this platform: consent is not needed, the SDK starts, and every load
// answers "no fill", so nothing is ever shown. Tests script it: consent outcomes, load
// answers with their latency, and what happens while a unit is on screen.
class SimulatedAdsSdk : public AdsSdk, public std::enable_shared_from_this<SimulatedAdsSdk> {
 public:
  struct LoadAnswer {
    bool fill = false;
    int latencyFrames = 1;
    AdError error{3, "No fill."};
  };
  // One notice of a unit on screen, `frame` frames after the show (0 = the next frame
  // start, like 1).
  struct ViewStep {
    enum class Kind { Opened, Impression, Paid, Clicked, Earned, Closed, FailedToShow };
    Kind kind;
    int frame = 1;
  };
  using ViewScript = std::vector<ViewStep>;

  // --- Script (set by tests; the defaults are the shipped network) ---
  int latencyFrames = 1;  // consent and start-up answers
  std::vector<AdapterStatus> adapters{{"SimulatedNetwork", true, "Ready"}};
  std::optional<AdError> consentInfoError;
  bool consentFormRequired = false;
  std::optional<AdError> consentFormError;
  bool canRequestAds = true;
  bool consentFormAvailable = false;
  std::map<AdFormat, std::deque<LoadAnswer>> answers;  // consumed one per load
  LoadAnswer defaultAnswer;                            // when a format's queue is empty
  std::deque<ViewScript> viewScripts;                  // consumed one per show
  bool unitsShowable = true;
  int rewardAmount = 1;
  bool bannerFill = false;

  // --- What the game asked for ---
  struct LoadRequest {
    AdFormat format;
    std::string unitId;
    long frame;
  };
  std::vector<LoadRequest> loads;
  std::vector<ConsentRequestParameters> consentRequests;
  std::vector<std::string> testDeviceIds;
  int initializeCalls = 0;
  int consentFormsShown = 0;
  std::vector<AdFormat> shows;
  struct BannerState {
    std::string unitId;
    bool created = false;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
    int positionSets = 0;
    AdPosition position = AdPosition::Bottom;
  };
  BannerState banner;
  int bannersCreated = 0;

  // Queues a scripted answer for the next load of the format.
  void Answer(AdFormat f, LoadAnswer a) { answers[f].push_back(a); }
  void Fill(AdFormat f, int latency = 1) { Answer(f, {true, latency, {}}); }
  // The banner loads a new ad by itself, as the real network does now and then.
  void RefreshBanner();
  // Frames until every queued answer and notice went out.
  size_t PendingNotices() const { return queue_.size(); }

  // The simulated SDK all code reaches through AdsSdk::Current (installed on first use).
  static SimulatedAdsSdk& Get();
  // A fresh network with the shipped script, for tests.
  static void Reset();

  // AdsSdk
  void UpdateConsentInfo(const ConsentRequestParameters& params, ErrorCallback done) override;
  void LoadAndShowConsentFormIfRequired(ErrorCallback done) override;
  bool CanRequestAds() override { return canRequestAds; }
  bool IsConsentFormAvailable() override { return consentFormAvailable; }
  void LoadConsentForm(ConsentFormCallback done) override;
  void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
  void SetTestDeviceIds(const std::vector<std::string>& ids) override { testDeviceIds = ids; }
  void Load(AdFormat format, const std::string& unitId, LoadCallback done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition p) override;

  // Queues fn for the start of a frame `frames` from now (at least the next one).
  void Later(int frames, std::function<void()> fn);

 private:
  class Unit;
  class Banner;
  class Form;
  FrameStartQueue queue_;
  std::weak_ptr<Banner> banner_;
};

}  // namespace engine::ads
