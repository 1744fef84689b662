#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The login and register screen; without a login button text it is the auto-login screen.
class CloudSave_Screen_Login : public CloudSave_ShownScreen {
 public:
  enum class Mode { Register = 0, Login = 1 };
  Mode mode = Mode::Login;

  void SetMode(Mode m) { mode = m; }
};
