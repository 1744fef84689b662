#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Advance(float realDelta) {
  // A broken clock reading must not poison game time for the rest of the run.
  if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
  realtime_ += realDelta;
  unscaledDeltaTime_ = std::min(realDelta, maximumDeltaTime_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

void Time::Reset() {
  time_ = realtime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  maximumDeltaTime_ = 1.0f / 3.0f;
  frameCount_ = 0;
}

}  // namespace engine
