#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine::ads {

// Calls queued for the start of a later frame, in the order they are due and, within a
// frame, the order they were queued: how the simulated SDKs answer, never inside the call
// that asked. The queue lives in its owner; the frame hook reaches it only while the
// owner can be locked, and holds the owner while the calls run.
class FrameStartQueue {
 public:
  // Queues fn for the start of the frame `frames` from now (at least the next one).
  // `lockOwner` gives the owner, or nothing once it is gone.
  void Later(int frames, std::function<void()> fn,
             std::function<std::shared_ptr<void>()> lockOwner);
  size_t size() const { return pending_.size(); }
  // Forgets every queued call (a process that died takes its answers with it).
  void Clear() { pending_.clear(); }
  // Runs the calls that are due.
  void Deliver();

 private:
  struct Pending {
    long dueFrame;
    long order;
    std::function<void()> fn;
  };
  std::vector<Pending> pending_;
  long order_ = 0;
  long hookGeneration_ = -1;
};

}  // namespace engine::ads
