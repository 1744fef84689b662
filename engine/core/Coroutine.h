#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct CoroutineState;

// What a suspended task waits for. Every wait ends in a later frame than the one it
// began in, except the end-of-frame wait, which ends at the end of the same frame.
struct WaitState {
  enum class Kind { None, Frames, GameSeconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::None;
  long startFrame = 0;
  long targetFrame = 0;
  double targetTime = 0;
  std::function<bool()> until;
};

// A timed task: a C++20 coroutine owned by a component. Write a method returning Task
// and start it with Component::StartCoroutine; co_await the waits below or another Task.
class Task {
 public:
  struct promise_type {
    CoroutineState* root = nullptr;
    std::coroutine_handle<> continuation;
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a task runs it as a sub-task of the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}
  };
  Awaiter operator co_await() & { return {h_}; }
  Awaiter operator co_await() && { return {h_}; }

 private:
  Handle h_;
};

// The waits a task can co_await.
struct WaitAwaiter {
  WaitState wait;
  bool await_ready() { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForFrames(int frames);
// Seconds of scaled game time: stands still while the time scale is 0.
WaitAwaiter WaitForSeconds(float seconds);
// Seconds of real time, whatever the time scale.
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter WaitForEndOfFrame();
// Checked once a frame until it answers true.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace engine
