#pragma once
#include <coroutine>
#include <cstddef>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
class GameObject;
struct CoroutineState;

// Runs the timed tasks of components: resumes each one whose wait is over, once in the
// task phase of the frame and once more for the end-of-frame waits. A task ends with its
// body, on a stop, or when its owner is destroyed or its object deactivated.
class TaskScheduler {
 public:
  // Runs the body up to its first wait; 0 when the owner's object is inactive.
  static long Start(Component* owner, Task task);
  static void Stop(Component* owner, long id);
  static void StopAll(const Component* owner);
  static void StopAllOf(const GameObject* obj);
  static void SetCurrentWait(CoroutineState* root, std::coroutine_handle<> leaf, WaitState w);
  static void Run(bool endOfFramePhase);
  static size_t Count();
  static void Reset();
};

}  // namespace engine
