#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

// An offer-wall SDK as the game sees it: a wall of partner offers shown full screen,
// whose rewards the SDK keeps as a virtual currency balance on its own server. Every
// answer and notice arrives on the main thread, between frames, after the call that
// caused it.

// What the SDK reports about the connection and the currency. Unset notices are skipped.
struct OfferWallNotices {
  std::function<void()> connectSuccess;
  std::function<void(int code, const std::string& message)> connectFailure;
  std::function<void(const std::string& currency, int balance)> balanceAnswer;
  std::function<void(const std::string& error)> balanceFailure;
  std::function<void(const std::string& currency, int amount)> earnedCurrency;
  std::function<void(const std::string& currency, int balance)> spendAnswer;
  std::function<void(const std::string& error)> spendFailure;
};

struct OfferWallPlacementNotices {
  std::function<void()> requestSuccess;
  std::function<void(const std::string& error)> requestFailure;
  std::function<void()> contentReady;
  std::function<void()> contentShown;
  std::function<void()> contentDismissed;
};

// A named place in the game that shows the wall's content.
class OfferWallPlacement {
 public:
  virtual ~OfferWallPlacement() = default;
  virtual const std::string& name() const = 0;
  virtual void RequestContent() = 0;
  virtual bool IsContentReady() const = 0;
  virtual void ShowContent() = 0;
  OfferWallPlacementNotices notices;
};

class OfferWallSdk {
 public:
  virtual ~OfferWallSdk() = default;

  virtual bool IsConnected() const = 0;
  virtual void Connect(const std::string& appKey) = 0;
  // One set of notices at a time; removing them silences the SDK.
  virtual void RegisterNotices(OfferWallNotices notices) = 0;
  virtual void RemoveNotices() = 0;
  virtual std::shared_ptr<OfferWallPlacement> CreatePlacement(const std::string& name) = 0;
  virtual void GetCurrencyBalance() = 0;
  virtual void SpendCurrency(int amount) = 0;

  // The SDK in use: the simulated one unless another was installed.
  static OfferWallSdk& Current();
  static void Install(std::shared_ptr<OfferWallSdk> sdk);
};

}  // namespace engine::ads
