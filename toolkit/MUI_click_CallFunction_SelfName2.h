#pragma once
#include "toolkit/MUI_click_CallFunction_SelfName.h"

// The same behaviour again, so one object can carry two of them.
class MUI_click_CallFunction_SelfName2 : public MUI_click_CallFunction_SelfName {};
