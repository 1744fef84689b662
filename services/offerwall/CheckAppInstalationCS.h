#pragma once
#include <string>

#include "engine/core/Component.h"

// A fixed cash reward for installing one partner app, paid once per device: every second
// of game time it asks whether the app is installed, and once it is, shows `delivered`,
// hides the teaser and the install button, and pays.
class CheckAppInstalationCS : public engine::Component {
 public:
  // The partner app of this build.
  static constexpr const char* defaultBundleID = "com.gravewatch.partner.outpost";

  std::string bundleID = defaultBundleID;
  engine::Ref<engine::GameObject> delivered;
  engine::Ref<engine::GameObject> teaser;
  engine::Ref<engine::GameObject> installButton;
  int offerID = 1;
  int reward = 10000;
  float time = 0;  // game time of the next check

  void RefreshButtons();
  void ExecuteOffer();

  void Update() override;
  static void Describe(engine::TypeBuilder<CheckAppInstalationCS>& t);
};
