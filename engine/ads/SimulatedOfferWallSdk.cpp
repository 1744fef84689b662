/*
 * Plays an offer wall and its currency server inside the process. Calls change the network's side
 * or pick their outcome at once, and the answers follow through Later at a frame start. Notices
 * are looked up at delivery, so a set registered after the call still gets the answer. A placement
 * must receive content from RequestContent before ShowContent works, and Dismiss ends the showing.
 */
#include "engine/ads/SimulatedOfferWallSdk.h"

namespace engine::ads {

namespace {
std::shared_ptr<OfferWallSdk>& Installed() {
  static std::shared_ptr<OfferWallSdk> sdk;
  return sdk;
}
std::shared_ptr<SimulatedOfferWallSdk>& Simulated() {
  static std::shared_ptr<SimulatedOfferWallSdk> sim = std::make_shared<SimulatedOfferWallSdk>();
  return sim;
}
}  // namespace

OfferWallSdk& OfferWallSdk::Current() {
  if (auto& s = Installed()) return *s;
  return SimulatedOfferWallSdk::Get();
}

void OfferWallSdk::Install(std::shared_ptr<OfferWallSdk> sdk) { Installed() = std::move(sdk); }

SimulatedOfferWallSdk& SimulatedOfferWallSdk::Get() { return *Simulated(); }

void SimulatedOfferWallSdk::Reset() {
  if (Simulated()) Simulated()->queue_.Clear();  // queued answers hold the network
  Simulated() = std::make_shared<SimulatedOfferWallSdk>();
  Installed() = nullptr;
}

// Network answers capture a plain this. That holds because the queue locks the network before it
// delivers and keeps it alive while they run.
void SimulatedOfferWallSdk::Later(int frames, std::function<void()> fn) {
  std::weak_ptr<SimulatedOfferWallSdk> self = weak_from_this();
  queue_.Later(frames, std::move(fn), [self] { return std::shared_ptr<void>(self.lock()); });
}

class SimulatedOfferWallSdk::Placement : public OfferWallPlacement,
                                         public std::enable_shared_from_this<Placement> {
 public:
  Placement(std::shared_ptr<SimulatedOfferWallSdk> sdk, std::string name)
      : sdk_(std::move(sdk)), name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  bool IsContentReady() const override { return ready_; }

  void RequestContent() override {
    ++sdk_->contentRequests;
    std::weak_ptr<Placement> self = shared_from_this();
    bool fill = sdk_->contentAvailable;
    sdk_->Later(sdk_->latencyFrames, [self, fill] {
      auto p = self.lock();
      if (!p) return;
      if (!fill) {
        if (p->notices.requestFailure) p->notices.requestFailure("No content available.");
        return;
      }
      if (p->notices.requestSuccess) p->notices.requestSuccess();
      // Set between the two notices: ShowContent called from requestSuccess is still ignored,
      // while from contentReady it works.
      p->ready_ = true;
      if (p->notices.contentReady) p->notices.contentReady();
    });
  }

  void ShowContent() override {
    // Ignored without any notice when nothing is ready or another placement is showing. Content is
    // used up by one showing, so the next needs a new request.
    if (!ready_ || sdk_->showing) return;
    ready_ = false;
    shown_ = true;
    sdk_->showing = true;
    ++sdk_->shows;
    std::weak_ptr<Placement> self = shared_from_this();
    sdk_->Later(1, [self] {
      if (auto p = self.lock(); p && p->notices.contentShown) p->notices.contentShown();
    });
  }

  void Dismiss() {
    // The network calls this on every living placement; only one that was shown reacts.
    if (!shown_) return;
    shown_ = false;
    sdk_->showing = false;
    std::weak_ptr<Placement> self = shared_from_this();
    sdk_->Later(1, [self] {
      if (auto p = self.lock(); p && p->notices.contentDismissed) p->notices.contentDismissed();
    });
  }

 private:
  std::shared_ptr<SimulatedOfferWallSdk> sdk_;
  std::string name_;
  bool ready_ = false;
  bool shown_ = false;
};

void SimulatedOfferWallSdk::Connect(const std::string& appKey) {
  connectKeys.push_back(appKey);
  std::optional<Error> e = connectError;
  Later(latencyFrames, [this, e] {
    // The connection counts even when no notices are registered to hear of it.
    if (!e) connected_ = true;
    const OfferWallNotices* n = notices();
    if (!n) return;
    if (e) {
      if (n->connectFailure) n->connectFailure(e->code, e->message);
    } else if (n->connectSuccess) {
      n->connectSuccess();
    }
  });
}

void SimulatedOfferWallSdk::RegisterNotices(OfferWallNotices n) { notices_ = std::move(n); }

std::shared_ptr<OfferWallPlacement> SimulatedOfferWallSdk::CreatePlacement(
    const std::string& name) {
  placementsCreated.push_back(name);
  auto p = std::make_shared<Placement>(shared_from_this(), name);
  placements_.push_back(p);
  return p;
}

void SimulatedOfferWallSdk::GetCurrencyBalance() {
  ++balanceQueries;
  // The error is fixed now, but the balance is read at delivery. With 10 in the balance, a query
  // followed by a spend of 4 in the same frame answers 6.
  std::optional<std::string> e = balanceError;
  Later(latencyFrames, [this, e] {
    const OfferWallNotices* n = notices();
    if (!n) return;
    if (e) {
      if (n->balanceFailure) n->balanceFailure(*e);
    } else if (n->balanceAnswer) {
      n->balanceAnswer(currency, balance);
    }
  });
}

void SimulatedOfferWallSdk::SpendCurrency(int amount) {
  spends.push_back(amount);
  // A lost spend is recorded, but the balance stays and neither notice ever comes.
  if (loseSpends) return;
  std::optional<std::string> error;
  // Scripted refusals come first and are used up one per spend, even if the amount was invalid
  // anyway.
  if (failSpends > 0) {
    --failSpends;
    error = "The spend was refused.";
  } else if (amount <= 0 || amount > balance) {
    error = "Insufficient balance.";
  } else {
    balance -= amount;  // the network's side changes at once; its answer comes later
  }
  // Kept per spend, so each answer shows the balance right after its own spend: two spends of 3
  // from 10 answer 7, then 4.
  int left = balance;
  Later(latencyFrames, [this, error, left] {
    const OfferWallNotices* n = notices();
    if (!n) return;
    if (error) {
      if (n->spendFailure) n->spendFailure(*error);
    } else if (n->spendAnswer) {
      n->spendAnswer(currency, left);
    }
  });
}

void SimulatedOfferWallSdk::Earn(int amount) {
  // The balance rises before the notice, so a query answered in between already includes the
  // amount.
  balance += amount;
  Later(1, [this, amount] {
    if (const OfferWallNotices* n = notices(); n && n->earnedCurrency)
      n->earnedCurrency(currency, amount);
  });
}

void SimulatedOfferWallSdk::Dismiss() {
  for (auto& w : placements_)
    if (auto p = w.lock()) p->Dismiss();
}

void SimulatedOfferWallSdk::Crash() {
  // Queued answers, notices and the connection go, but the balance and the recorded calls stay.
  // Placements the game still holds are no longer reached by Dismiss.
  queue_.Clear();
  notices_.reset();
  connected_ = false;
  showing = false;
  placements_.clear();
}

}  // namespace engine::ads
