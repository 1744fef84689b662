#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/FrameStartQueue.h"
#include "engine/ads/OfferWallSdk.h"

namespace engine::ads {

// An offer-wall network that lives in this process. By default it is the network of the
// shipped game on this platform: it connects, but no placement ever gets content, so the
// wall is never offered. Tests script it: connection and content, the balance kept on its
// "server", failing or lost spends, offers completed while the wall is up, the player
// closing it, and the game's process dying with answers still on their way.
class SimulatedOfferWallSdk : public OfferWallSdk,
                              public std::enable_shared_from_this<SimulatedOfferWallSdk> {
 public:
  struct Error {
    int code = 0;
    std::string message;
  };

  // --- Script (set by tests; the defaults are the shipped network) ---
  int latencyFrames = 1;
  std::optional<Error> connectError;
  bool contentAvailable = false;
  std::string currency = "Coins";
  int balance = 0;  // kept on the network's side across runs of the game
  std::optional<std::string> balanceError;
  int failSpends = 0;       // the next spends fail
  bool loseSpends = false;  // spends never reach the network and are never answered

  // --- What the game asked for ---
  std::vector<std::string> connectKeys;
  std::vector<std::string> placementsCreated;
  int contentRequests = 0;
  int balanceQueries = 0;
  std::vector<int> spends;  // amounts the game asked to spend
  int shows = 0;
  bool showing = false;
  bool noticesRegistered() const { return static_cast<bool>(notices_); }

  // An offer completed while the wall is up: the balance grows and the game hears of it.
  void Earn(int amount);
  // The player closes the wall.
  void Dismiss();
  // The game's process died: answers on their way, the notices and the connection go;
  // the balance on the network's side stays.
  void Crash();
  size_t PendingNotices() const { return queue_.size(); }

  static SimulatedOfferWallSdk& Get();
  // A fresh network with the shipped script, for tests.
  static void Reset();

  // OfferWallSdk
  bool IsConnected() const override { return connected_; }
  void Connect(const std::string& appKey) override;
  void RegisterNotices(OfferWallNotices notices) override;
  void RemoveNotices() override { notices_.reset(); }
  std::shared_ptr<OfferWallPlacement> CreatePlacement(const std::string& name) override;
  void GetCurrencyBalance() override;
  void SpendCurrency(int amount) override;

 private:
  class Placement;
  void Later(int frames, std::function<void()> fn);
  // The registered notices at delivery time (none once removed).
  const OfferWallNotices* notices() const { return notices_ ? &*notices_ : nullptr; }

  FrameStartQueue queue_;
  std::optional<OfferWallNotices> notices_;
  bool connected_ = false;
  std::vector<std::weak_ptr<Placement>> placements_;
};

}  // namespace engine::ads
