#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The cloud menu: the account and the two saves side by side, import and export.
class CloudSave_Screen_Menu : public CloudSave_ShownScreen {};
