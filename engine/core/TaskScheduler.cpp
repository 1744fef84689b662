/*
 * Holds the process-wide list of coroutines and decides on each pass which of them go on. Start
 * wraps a task in a CoroutineState and runs it at once; SetCurrentWait stores the wait and the
 * handle to resume; Run tests the waits and resumes those that are over. The stop functions only
 * mark entries, and the coroutine frames are destroyed in the sweep that ends Run, or in Reset.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CoroutineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct State {
  std::vector<std::unique_ptr<CoroutineState>> tasks;
  long nextId = 1;
};

State& S() {
  static State s;
  return s;
}

bool WaitOver(const WaitState& w, bool endOfFramePhase) {
  using K = WaitState::Kind;
  if (w.kind == K::EndOfFrame) return endOfFramePhase;
  if (endOfFramePhase) return false;
  // A wait with startFrame 10 ends in frame 11 at the earliest, even for zero seconds or a
  // condition that already holds.
  if (Time::frameCount() <= w.startFrame) return false;
  switch (w.kind) {
    case K::None:
    case K::Frames:
      return Time::frameCount() >= w.targetFrame;
    case K::GameSeconds:
      return Time::timeAsDouble() >= w.targetTime;
    case K::RealSeconds:
      return Time::realtimeAsDouble() >= w.targetTime;
    case K::Until:
      return !w.until || w.until();
    default:
      return false;
  }
}

void Resume(CoroutineState& t) {
  // While set, the sweep in Run and Reset leave this coroutine frame alone, since destroying one
  // that is executing is undefined.
  t.running = true;
  // Cleared before the resume, because the body may store its next wait during it.
  t.wait = {};
  t.leaf.resume();
  t.running = false;
}
}  // namespace

long TaskScheduler::Start(Component* owner, Task task) {
  State& s = S();
  // Ids start at 1, so 0 can stand for "not started".
  if (!task.Valid()) return 0;
  if (!owner->gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + owner->name() +
               "' is inactive!");
    return 0;
  }
  auto st = std::make_unique<CoroutineState>();
  st->id = s.nextId++;
  st->owner = owner;
  st->ownerObject = owner->gameObject();
  st->top = task.Release();
  st->top.promise().root = st.get();
  st->leaf = st->top;
  // Stays valid if the body starts more tasks: the vector may move its pointers, but not the
  // states they own.
  CoroutineState* raw = st.get();
  s.tasks.push_back(std::move(st));
  {
    World::StepScope step;
    Resume(*raw);  // runs the body up to its first wait
  }
  return raw->id;
}

void TaskScheduler::Stop(Component* owner, long id) {
  for (auto& t : S().tasks)
    if (t->id == id && t->owner.Get() == owner) t->killed = true;
}

// Also marks tasks whose owner no longer exists, whoever owned them.
void TaskScheduler::StopAll(const Component* owner) {
  for (auto& t : S().tasks)
    if (t->owner.Get() == owner || t->owner.Get() == nullptr) t->killed = true;
}

void TaskScheduler::StopAllOf(const GameObject* obj) {
  for (auto& t : S().tasks)
    if (t->ownerObject == obj) t->killed = true;
}

void TaskScheduler::SetCurrentWait(CoroutineState* root, std::coroutine_handle<> leaf,
                                   WaitState w) {
  root->leaf = leaf;
  root->wait = std::move(w);
}

void TaskScheduler::Run(bool endOfFramePhase) {
  State& s = S();
  // Tasks started while this loop runs wait at least until their own first check.
  size_t count = s.tasks.size();
  // Goes by index because a resumed body may append to the list, which would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    CoroutineState& t = *s.tasks[i];
    if (t.done || t.killed) continue;
    Component* owner = t.owner.Get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      t.killed = true;
      continue;
    }
    if (WaitOver(t.wait, endOfFramePhase)) Resume(t);
  }
  auto& v = s.tasks;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [](const std::unique_ptr<CoroutineState>& t) {
                           if (!(t->done || t->killed) || t->running) return false;
                           t->top.destroy();
                           return true;
                         }),
          v.end());
}

// Leaves out stopped tasks that still await the sweep.
size_t TaskScheduler::Count() {
  size_t n = 0;
  for (auto& t : S().tasks)
    if (!t->done && !t->killed) ++n;
  return n;
}

void TaskScheduler::Reset() {
  State& s = S();
  for (auto& t : s.tasks)
    if (!t->running) t->top.destroy();
  s = State{};
}

}  // namespace engine
