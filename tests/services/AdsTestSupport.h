#pragma once
// A game world with the simulated ads network, a fake wall clock and the ads service on
// an object of its own, and helpers that step frames until the service is ready.
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "services/ServicesTypes.h"
#include "services/ads/AdsManager.h"
#include "shell/config/GameConfig.h"
#include "tests/support/GameTest.h"

namespace gwtest {

// Records reward callbacks.
struct RewardLog {
  struct Call {
    bool completed;
    eVideoRewardType kind;
    int p1, p2;
  };
  std::vector<Call> calls;
  RewardCallback Callback() {
    return RewardCallback([this](bool c, eVideoRewardType k, int a, int b) {
      calls.push_back({c, k, a, b});
    });
  }
};

class AdsTest : public GameTest {
 protected:
  using Sdk = engine::ads::SimulatedAdsSdk;
  using Format = engine::ads::AdFormat;
  using Step = Sdk::ViewStep;
  using K = Sdk::ViewStep::Kind;

  void SetUp() override {
    GameTest::SetUp();
    RegisterServicesTypes();
    engine::WallClock::UseFake(start);
  }
  static Sdk& sdk() { return Sdk::Get(); }

  // The service, optionally after a configuration, stepped until its start-up ended.
  AdsManager* MakeAds(const std::string& config = "") {
    if (!config.empty()) GameConfig::LoadedConfigFromNet(config);
    engine::GameObject* g = engine::CreateGameObject("Ads");
    ads = g->AddComponent<AdsManager>();
    Frames(6);
    return ads;
  }
  // Steps until a rewarded unit is loaded (the first load waits 3 s of real time).
  void LoadRewarded() {
    for (int i = 0; i < 600 && !AdsManager::IsRewardedVideoLoaded(); ++i) Frames(1);
    ASSERT_TRUE(AdsManager::IsRewardedVideoLoaded());
  }
  static int Loads(Format f) {
    int n = 0;
    for (const auto& l : sdk().loads) n += l.format == f;
    return n;
  }

  engine::DateTime start = engine::DateTime::FromCivil(2024, 3, 5, 12, 0, 0);
  AdsManager* ads = nullptr;
};

}  // namespace gwtest
