/*
 * Plays named clips as numbers only: each state holds a time, a weight and a fade, and Update
 * moves them on by game time. Calls by name go through Find, which first matches the states to the
 * clip list if its length has changed. Play and CrossFade switch states on, and Update stops those
 * that have faded out. In this code `enabled` is written only by Enable and Disable, which keep
 * playing_ equal to the number of enabled states; setting the flag directly would put that count
 * out.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
void Enable(AnimationState& s, int& playing) {
  if (!s.enabled) ++playing;
  s.enabled = true;
}
// The count drops only if the state was enabled, so stopping a state twice does not upset it. The
// time is cleared on an already stopped state too, so a SetTime on it is lost when another clip is
// played.
void Disable(AnimationState& s, int& playing) {
  if (s.enabled) --playing;
  s.enabled = false;
  s.weight = s.targetWeight = s.fadeRate = 0;
  s.time = 0;  // a stopped state starts again from its beginning
}
}  // namespace

// Adds a state for each clip whose name has none yet. Null entries get none, and of two new clips
// with the same name the first one gets the state. States are not removed here when a clip leaves
// the list.
void Animation::SyncStates() {
  // Clips added to the list by code after set-up get their states here.
  syncedClips_ = clips.size();
  for (const auto& c : clips) {
    if (!c) continue;
    bool found = false;
    for (const auto& s : states_) found = found || s.name == c->name;
    if (!found) {
      AnimationState s;
      s.name = c->name;
      s.clip = c;
      states_.push_back(std::move(s));
    }
  }
}

void Animation::Missing(std::string_view name) const {
  Log::Error("Animation: no clip \"" + std::string(name) + "\" on " + gameObject()->name);
}

// The result points into states_, so a later sync or AddClip that grows the vector can leave it
// dangling. Use it at once rather than keeping it.
AnimationState* Animation::Find(std::string_view name, bool logMissing) {
  if (syncedClips_ != clips.size()) SyncStates();
  for (auto& s : states_)
    if (s.name == name) return &s;
  if (logMissing) Missing(name);
  return nullptr;
}

const std::vector<AnimationState>& Animation::states() const {
  if (syncedClips_ != clips.size()) const_cast<Animation*>(this)->SyncStates();
  return states_;
}

const AnimationState* Animation::Find(std::string_view name, bool logMissing) const {
  return const_cast<Animation*>(this)->Find(name, logMissing);
}

AnimationState* Animation::operator[](std::string_view name) { return Find(name, false); }
const AnimationState* Animation::operator[](std::string_view name) const {
  return Find(name, false);
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name, true);
  if (!target) return false;
  for (auto& s : states_)
    if (&s != target) Disable(s, playing_);
  Enable(*target, playing_);
  target->weight = target->targetWeight = 1;
  target->fadeRate = 0;
  return true;
}

bool Animation::Play() {
  if (clip.empty()) return false;
  return Play(clip);
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = Find(name, true);
  if (!target) return;
  if (fadeLength <= 0) {
    Play(name);
    return;
  }
  // The rate is meant for a full swing between 0 and 1. A fadeLength of 0.5 gives 2 per second, so
  // a state that is already down at weight 0.4 is out after 0.2 s.
  float rate = 1.0f / fadeLength;
  for (auto& s : states_) {
    if (&s == target || !s.enabled) continue;
    s.targetWeight = 0;
    s.fadeRate = rate;
  }
  // A target that is still enabled, even one fading out, keeps its weight and time, so turning a
  // fade round causes no jump.
  if (!target->enabled) {
    Enable(*target, playing_);
    target->weight = 0;
  }
  target->targetWeight = 1;
  target->fadeRate = rate;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name, true);
  return s && s->enabled;
}

bool Animation::isPlaying() const { return playing_ > 0; }

const AnimationState* Animation::Showing() const {
  const AnimationState* best = nullptr;
  for (const auto& s : states_)
    if (s.enabled && (!best || s.targetWeight > best->targetWeight ||
                      (s.targetWeight == best->targetWeight && s.weight > best->weight)))
      best = &s;
  return best;
}

void Animation::Stop() {
  for (auto& s : states_) Disable(s, playing_);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name, true)) Disable(*s, playing_);
}

void Animation::SetSpeed(std::string_view name, float speed) {
  if (AnimationState* s = Find(name, true)) s->speed = speed;
}
float Animation::GetSpeed(std::string_view name) const {
  const AnimationState* s = Find(name, true);
  return s ? s->speed : 0;
}
void Animation::SetTime(std::string_view name, float time) {
  if (AnimationState* s = Find(name, true)) s->time = time;
}
float Animation::GetTime(std::string_view name) const {
  const AnimationState* s = Find(name, true);
  return s ? s->time : 0;
}

void Animation::AddClip(const std::shared_ptr<AnimationClip>& c, const std::string& newName) {
  if (!c) {
    Log::Error("Animation: AddClip without a clip on " + gameObject()->name);
    return;
  }
  // The copy keeps the clip passed in under its own name, as other holders may share it.
  auto copy = std::make_shared<AnimationClip>(newName, c->length, c->loop);
  for (auto& existing : clips)
    if (existing && existing->name == newName) existing = copy;
  if (std::none_of(clips.begin(), clips.end(), [&](auto& e) { return e == copy; }))
    clips.push_back(copy);
  syncedClips_ = clips.size();
  for (auto& s : states_)
    if (s.name == newName) {
      // Only the clip is swapped: time, speed, weight and any running fade of the state carry on.
      s.clip = copy;
      return;
    }
  AnimationState s;
  s.name = newName;
  s.clip = copy;
  states_.push_back(std::move(s));
}

void Animation::Awake() { SyncStates(); }

void Animation::Start() {
  // The isPlaying check leaves alone a clip that other code started before this step.
  if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::Update() {
  if (playing_ == 0) return;
  float dt = Time::deltaTime();
  for (auto& s : states_) {
    if (!s.enabled) continue;
    s.time += dt * s.speed;
    if (s.fadeRate <= 0) continue;
    float step = s.fadeRate * dt;
    if (s.weight < s.targetWeight) {
      s.weight = std::min(s.targetWeight, s.weight + step);
    } else {
      s.weight = std::max(s.targetWeight, s.weight - step);
    }
    // min and max land exactly on the target, so this comparison is reliable. At rate 2 and 0.1 s
    // a frame, weight 1 goes to 0.8 and so on; the step that would pass 0 gives 0 and stops the
    // state.
    if (s.weight == s.targetWeight) {
      s.fadeRate = 0;
      if (s.targetWeight <= 0) Disable(s, playing_);
    }
  }
}

void Animation::Describe(TypeBuilder<Animation>& t) {
  t.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace engine
