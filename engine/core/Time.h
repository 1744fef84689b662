#pragma once

namespace engine {

// The one clock of the game. The frame loop (or a test) advances it; nothing here reads
// the wall clock. Game time is scaled by the time scale, real time is not.
class Time {
 public:
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Real seconds since start, constant within a frame.
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static long frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Longest step one frame may take of game time, in seconds.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }

  // Called by the frame loop at the start of each frame with the real frame duration.
  static void Advance(float realDelta);
  static void Reset();

 private:
  static inline double time_ = 0;
  static inline double realtime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline long frameCount_ = 0;
};

}  // namespace engine
