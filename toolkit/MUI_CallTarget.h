#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {
class GameObject;
}

// What the MUI_*CallFunction* components do when their event comes: send the scene-set
// message (with its argument) to the scene-set object, or log that there is none.
void MUI_CallTarget(const engine::Ref<engine::GameObject>& target, const std::string& message,
                    const engine::Value& arg = {});
