#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The cloud settings: the newsletter switch and the account actions.
class CloudSave_Screen_Settings : public CloudSave_ShownScreen {};
