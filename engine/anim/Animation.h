#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// One clip's playback on an Animation. `time` grows by game time × `speed` while the
// state is enabled, also past the end of a clip that does not loop: that clip holds its
// last pose and stays playing until something else plays or it is stopped.
struct AnimationState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float time = 0;
  float speed = 1;
  float weight = 0;
  bool enabled = false;  // playing (or fading out)

  float length() const { return clip ? clip->length : 0; }
  bool loop() const { return clip && clip->loop; }
  // Time over length: grows past 1 as the clip repeats or holds its end.
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }

  // Where a cross-fade takes the weight, and how fast (weight per second).
  float targetWeight = 0;
  float fadeRate = 0;
};

// Named clips played and cross-faded by name. A name the component does not hold logs
// one line and changes nothing.
class Animation : public Component {
 public:
  // The clips, one state each, named after their clip.
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::string clip;  // the default clip, played at start when `playAutomatically`
  bool playAutomatically = true;

  // Plays the state at full weight and stops every other one. A state already playing
  // goes on from its time; a stopped one starts from 0 (or the time set on it).
  bool Play(std::string_view name);
  // Plays the default clip.
  bool Play();
  // Fades the state in to full weight over `fadeLength` seconds and every other playing
  // state out; states that reach weight 0 stop.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Stops every state (their times go back to 0), or one.
  void Stop();
  void Stop(std::string_view name);

  // The state of a clip, playing or not; nullptr (silently) when absent.
  AnimationState* operator[](std::string_view name);
  const AnimationState* operator[](std::string_view name) const;
  // Speed and time by name, with a log line for a name it does not hold.
  void SetSpeed(std::string_view name, float speed);
  float GetSpeed(std::string_view name) const;
  void SetTime(std::string_view name, float time);
  float GetTime(std::string_view name) const;

  // Adds a clip under a new name (a copy of the clip renamed); replaces a state of that name.
  void AddClip(const std::shared_ptr<AnimationClip>& c, const std::string& newName);
  // The playing state of the greatest weight (the one a cross-fade goes to); nullptr when
  // nothing plays.
  const AnimationState* Showing() const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Every state, clips added to `clips` since included (also before the wake-up step).
  const std::vector<AnimationState>& states() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<Animation>& t);

 private:
  AnimationState* Find(std::string_view name, bool logMissing);
  const AnimationState* Find(std::string_view name, bool logMissing) const;
  void Missing(std::string_view name) const;
  void SyncStates();
  std::vector<AnimationState> states_;
  size_t syncedClips_ = 0;  // length of `clips` when the states were last matched to it
  int playing_ = 0;         // enabled states, so that a still player costs nothing per frame
};

}  // namespace engine
