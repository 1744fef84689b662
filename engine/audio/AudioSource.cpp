#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<AudioSource::PlayRecord>& Records() {
  static std::vector<AudioSource::PlayRecord> r;
  return r;
}
}  // namespace

void AudioSource::Play() {
  playing_ = clip != nullptr;
  startedAt_ = Time::realtimeAsDouble();
  if (clip) Records().push_back({gameObject()->name, clip->name, volume, pitch, loop, false});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c) return;
  Records().push_back({gameObject()->name, c->name, volume * volumeScale, pitch, false, true});
}

void AudioSource::Stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  double length = clip->length / std::max(std::fabs(pitch), 0.01f);
  return Time::realtimeAsDouble() - startedAt_ < length;
}

const std::vector<AudioSource::PlayRecord>& AudioSource::played() { return Records(); }
void AudioSource::ClearPlayed() { Records().clear(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { playing_ = false; }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
