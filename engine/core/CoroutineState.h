#pragma once
#include <coroutine>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// The scheduler's record of one running task.
struct CoroutineState {
  long id = 0;
  Ref<Component> owner;
  const GameObject* ownerObject = nullptr;
  Task::Handle top;
  std::coroutine_handle<> leaf;  // innermost sub-task, the one to resume
  WaitState wait;
  bool done = false;
  bool running = false;
  bool killed = false;
};

}  // namespace engine
