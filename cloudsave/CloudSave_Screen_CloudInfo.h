#pragma once
#include "cloudsave/CloudSave_Screen.h"

// The cloud info screen: what the cloud save offers, with yes and no.
class CloudSave_Screen_CloudInfo : public CloudSave_ShownScreen {};
