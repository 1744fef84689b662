#pragma once
#include "engine/core/Component.h"

// A marker some scene objects carry; it does nothing.
class GP : public engine::Component {};
