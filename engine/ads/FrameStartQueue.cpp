/*
 * Holds calls until a frame start hook runs Deliver, which takes out the due ones, sorts them and
 * runs them.
 */
#include "engine/ads/FrameStartQueue.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::ads {

void FrameStartQueue::Later(int frames, std::function<void()> fn,
                            std::function<std::shared_ptr<void>()> lockOwner) {
  // Answers go out at a frame start: install the hook once per world.
  if (hookGeneration_ != World::resetCount()) {
    hookGeneration_ = World::resetCount();
    World::AddFrameStartHook([this, lockOwner] {
      if (std::shared_ptr<void> owner = lockOwner()) Deliver();
    });
  }
  // Zero or negative delays count as one: at frame 10, Later(0) is due at frame 11.
  pending_.push_back({Time::frameCount() + std::max(frames, 1), order_++, std::move(fn)});
}

void FrameStartQueue::Deliver() {
  long now = Time::frameCount();
  // Due calls leave pending_ before any runs, because a call may queue more through Later and so
  // invalidate the iterators.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->dueFrame <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.order < b.order;
  });
  for (auto& p : due) p.fn();
}

}  // namespace engine::ads
