#pragma once
#include <string>

#include "engine/core/Value.h"

// What a condition callback is handed: `param` in, `result` out. It travels as the one
// argument of a named message, which the receiver fills in.
class GameConditionResult : public engine::Asset {
 public:
  GameConditionResult() : Asset("GameConditionResult") {}
  std::string param;
  bool result = false;
};
