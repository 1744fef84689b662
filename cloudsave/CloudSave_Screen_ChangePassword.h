#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The change-password screen.
class CloudSave_Screen_ChangePassword : public CloudSave_ShownScreen {};
