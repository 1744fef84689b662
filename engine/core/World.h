#pragma once
// Core module: objects, components, transforms, reflection, named messages, timed tasks,
// time, the world and its frame, maths, numbers, text, random numbers, the log, layers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// Owns every object and runs the frame:
//   input hooks, start steps, per-frame steps (by priority), system steps (the navigation
//   crowd), late steps, task resumes, the overlay pass (OnGUI), end-of-frame waits,
//   removals, a requested scene load, then drawing hooks.
class World {
 public:
  // One frame with the given real duration in seconds.
  static void Frame(float realDelta);
  static bool InFrame();
  // A component step (Awake, OnEnable, Start, OnDisable, OnDestroy) or a task body is running.
  static bool InStep();
  // Marks a component step or task body as running: a removal asked for from inside one
  // never deletes the caller's object under its feet, even outside a frame.
  struct StepScope {
    StepScope();
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
  };

  // Removes every object, task and frame hook: an empty world. The rest of the engine's
  // state goes with ResetEngineState (engine/EngineTypes.h).
  static void Reset();

  // The engine modules above core that take part in every frame, connected by
  // RegisterEngineTypes: input turns the events since the last frame into this frame's
  // answers before any step and drops ended touches at the end; a scene load asked for
  // during the frame runs after the removals; the navigation crowd steps after the
  // per-frame steps; the overlay's draw list starts empty before the OnGUI steps.
  // Wiring, not state: Reset keeps them.
  struct FrameStages {
    void (*beginInput)() = nullptr;
    void (*loadPendingScene)() = nullptr;
    void (*endInput)() = nullptr;
    void (*stepSystems)() = nullptr;
    void (*beginOverlay)() = nullptr;
  };
  static void SetFrameStages(const FrameStages& stages);

  static const std::vector<GameObject*>& Roots() { return roots(); }
  // Every object in creation order.
  static const std::vector<GameObject*>& Objects() { return objects(); }
  static size_t ObjectCount() { return objects().size(); }
  static size_t TaskCount();

  // Called at the start of every frame before any component step (input polling).
  static void AddFrameStartHook(std::function<void()> hook);
  // Called at the end of every frame (drawing).
  static void AddFrameEndHook(std::function<void()> hook);
  // Counts the resets, so a hook's owner can tell that its hook is gone.
  static long resetCount();

  // Internal to the engine.
  static void Adopt(GameObject* obj);
  static void OnParentChanged(GameObject* obj, bool wasRoot);
  static int RootIndex(const GameObject* obj);
  // Switches freshly built trees on: every object of them is active before the first
  // Awake or OnEnable of any of them runs.
  static void Activate(GameObject* obj);
  static void Activate(const std::vector<GameObject*>& tops);
  static void AwakeComponent(Component* c);
  static void StartComponent(Component* c);
  static void EnableComponent(Component* c);
  // After a component's enabled flag or its object's active flag changed.
  static void RefreshSteps(Component* c);
  static void DisableComponent(Component* c);
  static void MarkDestroy(GameObject* obj, float delay);
  static void MarkDestroy(Component* c, float delay);
  static void DestroyNow(GameObject* obj);
  static void DestroyComponentNow(Component* c);
  static void ProcessDestroyQueue();

 private:
  static std::vector<GameObject*>& roots();
  static void AddRoot(GameObject* obj);
  static void DropRoot(GameObject* obj);
  static std::vector<GameObject*>& objects();
};

}  // namespace engine
