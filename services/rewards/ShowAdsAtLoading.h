#pragma once
#include <functional>

#include "engine/core/Component.h"

// On the loading screen after a mission: arms the rewarded-interstitial offer of the
// next screen, or shows a plain full-screen ad when the ads service allows one.
class ShowAdsAtLoading : public engine::Component {
 public:
  // Whether a mission is about to start (or the last one was lost). The battle sets it
  // when it registers its types; unset, no mission is starting.
  static inline std::function<bool()> isMissionStarting;
  static void ResetForTests() { isMissionStarting = nullptr; }

  void Start() override;
};
