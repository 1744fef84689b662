#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "services/ads/AdsManager.h"

// A button that pays cash, a free shield or a free any-unit token for a rewarded video,
// and opens the offer-wall SDK's wall. Its looks follow whether a video can be shown.
class VideoReward : public engine::Component {
 public:
  static constexpr int rewardMin = 1000;
  static constexpr int rewardMax = 2000;  // in steps of 500

  // Refresh the battle's shield and any-unit displays after a free token was paid. The
  // battle sets them when it registers its types; unset, there is nothing to refresh.
  static inline std::function<void()> updateShieldUI;
  static inline std::function<void()> updateAnyUnitUI;
  static void ResetForTests() {
    updateShieldUI = nullptr;
    updateAnyUnitUI = nullptr;
  }

  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::GameObject> buttonDisabled;
  engine::Ref<engine::TextMesh> infoText;
  engine::Ref<engine::TextMesh> infoReceivedText;
  engine::Ref<engine::GameObject> receivedInfoScreen;
  engine::Ref<engine::GameObject> networkOfferWallReward;
  bool isFreeShield = false;
  bool isFreeAnyUnit = false;
  int rewardValue = rewardMin;  // the cash this button offers, and pays
  float nextCheckTime = 0;      // game time of the next button refresh

  void ShowRewardVideo();
  void CallbackVideoRewardFinished(bool completed, eVideoRewardType kind, int param1, int param2);
  void ShowNetworkOfferWall() { AdsManager::ShowOfferWall(); }
  void OnEnabled() { RefreshButtons(); }

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<VideoReward>& t);

 private:
  void UpdateTexts();
  void RefreshButtons();
  void Pay();
};
