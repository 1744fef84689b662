#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The reset-password screen; Back returns to the settings or to the login screen.
class CloudSave_Screen_ResetPassword : public CloudSave_ShownScreen {
 public:
  bool backToSettings = false;
  void Init(bool toSettings) { backToSettings = toSettings; }
};
