/*
 * Records each play and, when the mixer is open, also starts a voice for it. Whether a source is
 * playing is worked out from real time and the clip's length, not from the mixer, so the answer is
 * the same without a device. Sources that own a voice stand in the Voiced list, through which
 * SyncVoices passes on their settings. The list holds raw pointers, so a source must leave it
 * before it is destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<AudioSource::PlayRecord>& Records() {
  static std::vector<AudioSource::PlayRecord> r;
  return r;
}
std::vector<AudioSource*>& Voiced() {  // sources with a mixer voice
  static std::vector<AudioSource*> v;
  return v;
}
}  // namespace

void AudioSource::Play() {
  playing_ = clip != nullptr;
  startedAt_ = Time::realtimeAsDouble();
  if (clip)
    Records().push_back(
        {gameObject()->name, clip->name, volume, pitch, loop, false, transform()->position()});
  // The old voice goes first, because overwriting voice_ would leave it sounding with no id to
  // stop it by. This also happens when the clip is null.
  StopVoice();
  if (clip && AudioMixer::isOpen()) {
    voice_ = AudioMixer::Play(clip->file, volume, pitch, loop);
    if (voice_) Voiced().push_back(this);
  }
}

void AudioSource::StopVoice() {
  if (!voice_) return;
  AudioMixer::Stop(voice_);
  voice_ = 0;
  std::erase(Voiced(), this);
}

AudioSource::~AudioSource() { StopVoice(); }

void AudioSource::SyncVoices() {
  auto& list = Voiced();
  for (size_t i = 0; i < list.size();) {
    AudioSource* s = list[i];
    // The voice ended or gave way to a newer one. The index stays put after the erase, as the next
    // source has moved into this place.
    if (!AudioMixer::IsPlaying(s->voice_)) {
      s->voice_ = 0;
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    AudioMixer::Set(s->voice_, s->volume, s->pitch, s->loop);
    ++i;
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c) return;
  Records().push_back({gameObject()->name, c->name, volume * volumeScale, pitch, false, true,
                       transform()->position()});
  // The voice id is not kept, so Stop, disabling the source and later volume changes do not reach
  // a one-shot.
  if (AudioMixer::isOpen()) AudioMixer::Play(c->file, volume * volumeScale, pitch, false);
}

void AudioSource::Stop() {
  playing_ = false;
  StopVoice();
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  // A 3 s clip at pitch 2 counts as playing for 1.5 s. The floor of 0.01 avoids dividing by zero
  // and matches the mixer's slowest speed.
  double length = clip->length / std::max(std::fabs(pitch), 0.01f);
  return Time::realtimeAsDouble() - startedAt_ < length;
}

const std::vector<AudioSource::PlayRecord>& AudioSource::played() { return Records(); }
void AudioSource::ClearPlayed() { Records().clear(); }

void AudioSource::OnEnable() {
  // Runs on every enable, so switching the source off and on starts the clip again.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  playing_ = false;
  StopVoice();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
