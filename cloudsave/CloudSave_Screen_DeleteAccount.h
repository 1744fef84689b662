#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The delete-account screen.
class CloudSave_Screen_DeleteAccount : public CloudSave_ShownScreen {};
