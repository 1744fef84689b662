/*
 * Plays an ads network inside the process: a request takes its outcome from the script fields when
 * it is made, and its callback is queued through Later for a coming frame start. Changing the
 * script afterwards leaves that outcome alone. Load hands out units whose Show queues a series of
 * notices, while banners work on one banner state kept in the network. Units, banners and forms
 * own the network; the network refers back to its latest banner only weakly.
 */
#include "engine/ads/SimulatedAdsSdk.h"

#include "engine/core/Time.h"

namespace engine::ads {

namespace {
// Null means nothing was installed, and Current then falls back to the simulated network.
std::shared_ptr<AdsSdk>& Installed() {
  static std::shared_ptr<AdsSdk> sdk;
  return sdk;
}
std::shared_ptr<SimulatedAdsSdk>& Simulated() {
  static std::shared_ptr<SimulatedAdsSdk> sim = std::make_shared<SimulatedAdsSdk>();
  return sim;
}
}  // namespace

AdsSdk& AdsSdk::Current() {
  if (auto& s = Installed()) return *s;
  return SimulatedAdsSdk::Get();
}

void AdsSdk::Install(std::shared_ptr<AdsSdk> sdk) { Installed() = std::move(sdk); }

SimulatedAdsSdk& SimulatedAdsSdk::Get() { return *Simulated(); }

void SimulatedAdsSdk::Reset() {
  // Answers still queued hold their units, and the units hold the network.
  if (Simulated()) Simulated()->queue_.Clear();
  // Units, banners or forms still held by the game keep the old network alive, but a plain
  // reference from Get does not.
  Simulated() = std::make_shared<SimulatedAdsSdk>();
  Installed() = nullptr;
}

void SimulatedAdsSdk::Later(int frames, std::function<void()> fn) {
  // The hook gets a weak pointer so that it does not keep the network alive. This needs a network
  // owned by a shared_ptr, as Simulated makes it; otherwise lock gives null and nothing is
  // delivered.
  std::weak_ptr<SimulatedAdsSdk> self = weak_from_this();
  queue_.Later(frames, std::move(fn), [self] { return std::shared_ptr<void>(self.lock()); });
}

// A loaded full-screen unit.
class SimulatedAdsSdk::Unit : public FullScreenAd,
                              public std::enable_shared_from_this<SimulatedAdsSdk::Unit> {
 public:
  Unit(std::shared_ptr<SimulatedAdsSdk> sdk, AdFormat f) : sdk_(std::move(sdk)), format_(f) {}
  AdFormat format() const override { return format_; }
  bool CanShowAd() const override { return !shown_ && !destroyed_ && sdk_->unitsShowable; }
  void Show(std::function<void(int)> earned) override {
    // Refused attempts are recorded too, since this comes before the CanShowAd check.
    sdk_->shows.push_back(format_);
    // Queued notices hold the unit weakly: if the game drops its last reference before the close,
    // the remaining notices are lost.
    std::weak_ptr<Unit> self = shared_from_this();
    if (!CanShowAd()) {
      sdk_->Later(1, [self] {
        if (auto u = self.lock(); u && !u->destroyed_ && u->notices.failedToShow)
          u->notices.failedToShow({1, "The ad has already been shown or is not ready."});
      });
      return;
    }
    // Set before any notice goes out, so a second Show is refused even while the first is still
    // running.
    shown_ = true;
    ViewScript script;
    if (!sdk_->viewScripts.empty()) {
      script = sdk_->viewScripts.front();
      sdk_->viewScripts.pop_front();
    } else {
      using K = ViewStep::Kind;
      // Shown at frame 100, a rewarded unit reports opened, impression and paid at 101, in that
      // order, earned at 102 and closed at 103. An interstitial skips the earned step.
      script = {{K::Opened, 1}, {K::Impression, 1}, {K::Paid, 1}};
      if (format_ != AdFormat::Interstitial) script.push_back({K::Earned, 2});
      script.push_back({K::Closed, 3});
    }
    int amount = sdk_->rewardAmount;
    for (const ViewStep& step : script)
      sdk_->Later(step.frame, [self, step, earned, amount] {
        auto u = self.lock();
        // Checked again for each step, so a Destroy made inside one notice silences the rest.
        if (!u || u->destroyed_) return;
        const FullScreenNotices& n = u->notices;
        using K = ViewStep::Kind;
        switch (step.kind) {
          case K::Opened:
            if (n.opened) n.opened();
            break;
          case K::Impression:
            if (n.impression) n.impression();
            break;
          case K::Paid:
            // 10000 millionths, that is 0.01 USD.
            if (n.paid) n.paid({10000, 1, "USD"});
            break;
          case K::Clicked:
            if (n.clicked) n.clicked();
            break;
          case K::Earned:
            if (earned) earned(amount);
            break;
          case K::Closed:
            if (n.closed) n.closed();
            break;
          case K::FailedToShow:
            if (n.failedToShow) n.failedToShow({0, "Internal error."});
            break;
        }
      });
  }
  void Destroy() override { destroyed_ = true; }

 private:
  std::shared_ptr<SimulatedAdsSdk> sdk_;
  AdFormat format_;
  bool shown_ = false;
  bool destroyed_ = false;
};

void SimulatedAdsSdk::Load(AdFormat format, const std::string& unitId, LoadCallback done) {
  loads.push_back({format, unitId, Time::frameCount()});
  // A queued answer for this format goes before the default and is used up. Latency belongs to the
  // answer, so loads can finish out of order: of two made at frame 10 with latencies 3 and 1, the
  // second answers first, at 11.
  LoadAnswer a = defaultAnswer;
  if (auto& q = answers[format]; !q.empty()) {
    a = q.front();
    q.pop_front();
  }
  std::shared_ptr<FullScreenAd> unit;
  // The unit exists from now on but reaches the game only with the answer; a null unit marks the
  // failed load.
  if (a.fill) unit = std::make_shared<Unit>(shared_from_this(), format);
  Later(a.latencyFrames, [done, unit, a] {
    if (unit)
      done(unit, std::nullopt);
    else
      done(nullptr, a.error);
  });
}

// Keeps no state of its own beyond the network pointer: visibility, position and the rest live in
// the network's BannerState, where tests can read them.
class SimulatedAdsSdk::Banner : public BannerView,
                                public std::enable_shared_from_this<SimulatedAdsSdk::Banner> {
 public:
  explicit Banner(std::shared_ptr<SimulatedAdsSdk> sdk) : sdk_(std::move(sdk)) {}
  void Load() override {
    std::weak_ptr<Banner> self = shared_from_this();
    bool fill = sdk_->bannerFill;
    sdk_->Later(sdk_->latencyFrames, [self, fill] {
      auto b = self.lock();
      if (!b || b->sdk_->banner.destroyed) return;
      if (fill) {
        // The state changes before the notice, so a loaded handler that calls Hide has the last
        // word.
        b->sdk_->banner.loaded = true;
        b->sdk_->banner.visible = true;  // a loaded banner shows itself
        if (b->notices.loaded) b->notices.loaded();
      } else if (b->notices.loadFailed) {
        b->notices.loadFailed({3, "No fill."});
      }
    });
  }
  void Show() override { sdk_->banner.visible = true; }
  void Hide() override { sdk_->banner.visible = false; }
  void SetPosition(AdPosition p) override {
    sdk_->banner.position = p;
    ++sdk_->banner.positionSets;
  }
  void Destroy() override {
    sdk_->banner.destroyed = true;
    sdk_->banner.visible = false;
  }
  std::shared_ptr<SimulatedAdsSdk> sdk_;
};

std::shared_ptr<BannerView> SimulatedAdsSdk::CreateBanner(const std::string& unitId, AdPosition p) {
  auto b = std::make_shared<Banner>(shared_from_this());
  ++bannersCreated;
  // Starts from a clean state; the initial position does not count in positionSets.
  banner = BannerState{};
  banner.unitId = unitId;
  banner.created = true;
  banner.position = p;
  banner_ = b;
  return b;
}

void SimulatedAdsSdk::RefreshBanner() {
  // Picks the banner that is current now. If it is released or destroyed before the next frame
  // start, no notice goes out.
  std::weak_ptr<Banner> weak = banner_;
  Later(1, [weak] {
    auto b = weak.lock();
    if (!b || !b->sdk_->banner.loaded || b->sdk_->banner.destroyed) return;
    if (b->notices.loaded) b->notices.loaded();  // the visibility stays as it was
  });
}

void SimulatedAdsSdk::UpdateConsentInfo(const ConsentRequestParameters& params,
                                        ErrorCallback done) {
  consentRequests.push_back(params);
  std::optional<AdError> e = consentInfoError;
  Later(latencyFrames, [done, e] { done(e); });
}

void SimulatedAdsSdk::LoadAndShowConsentFormIfRequired(ErrorCallback done) {
  std::optional<AdError> e = consentFormError;
  // The form counts as shown at the call, and an error suppresses it. Without an error, done gets
  // the same empty result whether or not a form was required.
  if (consentFormRequired && !e) ++consentFormsShown;
  Later(latencyFrames, [done, e] { done(e); });
}

// A form that always succeeds: Show counts it and reports no error after the network's usual
// latency.
class SimulatedAdsSdk::Form : public ConsentForm {
 public:
  explicit Form(std::shared_ptr<SimulatedAdsSdk> sdk) : sdk_(std::move(sdk)) {}
  void Show(ErrorCallback done) override {
    ++sdk_->consentFormsShown;
    sdk_->Later(sdk_->latencyFrames, [done] { done(std::nullopt); });
  }
  std::shared_ptr<SimulatedAdsSdk> sdk_;
};

void SimulatedAdsSdk::LoadConsentForm(ConsentFormCallback done) {
  std::shared_ptr<ConsentForm> form;
  // Availability is settled here, so a form promised now still arrives if the flag is cleared
  // before the answer.
  if (consentFormAvailable) form = std::make_shared<Form>(shared_from_this());
  Later(latencyFrames, [done, form] {
    if (form)
      done(form, std::nullopt);
    else
      done(nullptr, AdError{2, "No consent form available."});
  });
}

void SimulatedAdsSdk::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
  ++initializeCalls;
  // Copied so the answer lists the adapters as they were at the call.
  std::vector<AdapterStatus> a = adapters;
  Later(latencyFrames, [done, a] { done(a); });
}

}  // namespace engine::ads
