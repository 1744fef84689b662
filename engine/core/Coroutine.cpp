/*
 * Passes control between nested tasks and builds the waits they suspend on. Awaiting a task makes
 * the child the root's leaf and runs it at once; when the child ends, its final suspend makes the
 * parent the leaf again and resumes it. Awaiting a wait instead hands its WaitState to
 * TaskScheduler. Frame and time targets are worked out when the wait is made, not when it is
 * awaited.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/CoroutineState.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.root) p.root->leaf = p.continuation;
    return p.continuation;
  }
  if (p.root) p.root->done = true;
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  Log::Error("Task ended by an exception");
  if (root) root->done = true;
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) {
  CoroutineState* root = parent.promise().root;
  child.promise().root = root;
  child.promise().continuation = parent;
  if (root) root->leaf = child;
  // Returning the handle transfers control without nesting a resume call, so long chains of
  // sub-tasks do not deepen the stack.
  return child;
}

void WaitAwaiter::await_suspend(Task::Handle h) {
  CoroutineState* root = h.promise().root;
  if (!root) return;  // a task that was never started: nothing will resume it
  TaskScheduler::SetCurrentWait(root, h, std::move(wait));
}

namespace {
WaitAwaiter Make(WaitState::Kind k) {
  WaitAwaiter a;
  a.wait.kind = k;
  a.wait.startFrame = Time::frameCount();
  return a;
}
}  // namespace

WaitAwaiter NextFrame() { return WaitForFrames(1); }

WaitAwaiter WaitForFrames(int frames) {
  WaitAwaiter a = Make(WaitState::Kind::Frames);
  // Anything below 1 counts as 1, so WaitForFrames(0) made in frame 10 targets frame 11.
  a.wait.targetFrame = Time::frameCount() + (frames < 1 ? 1 : frames);
  return a;
}

WaitAwaiter WaitForSeconds(float seconds) {
  WaitAwaiter a = Make(WaitState::Kind::GameSeconds);
  a.wait.targetTime = Time::timeAsDouble() + seconds;
  return a;
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitAwaiter a = Make(WaitState::Kind::RealSeconds);
  a.wait.targetTime = Time::realtimeAsDouble() + seconds;
  return a;
}

WaitAwaiter WaitForEndOfFrame() { return Make(WaitState::Kind::EndOfFrame); }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  WaitAwaiter a = Make(WaitState::Kind::Until);
  a.wait.until = std::move(predicate);
  return a;
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
