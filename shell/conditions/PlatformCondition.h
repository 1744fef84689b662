#pragma once
#include "engine/core/Component.h"

// Keeps its object only on the builds and devices whose flag is set; every other build
// deactivates it (and destroys it with destroyIfNotShow).
class PlatformCondition : public engine::Component {
 public:
  bool showIfGoogle = true;
  bool showIfGoogle_4_PC = true;
  bool showIfGoogle_ChromeOS = true;
  bool showIfAmazonUnderground = true;
  bool showIfAmazonAppstore = true;
  bool showIfAndroidOtherNoCommerce = true;
  bool showIfWindowsPhone = true;
  bool showIfWindowsStore = true;
  bool showIfWindowsSteam = true;
  bool showIfIOS = true;
  bool showIfMacOsAppStore = true;
  bool showIfMacOsSteam = true;
  bool showIfLinuxSteam = true;
  bool destroyIfNotShow = false;

  // Whether this build and device is one the flags name.
  bool Show() const;

  void Awake() override;
  static void Describe(engine::TypeBuilder<PlatformCondition>& t);
};
