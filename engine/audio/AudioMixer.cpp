/*
 * Mixes decoded stereo clips into the sound device's buffer. Play decodes a file once, keeps the
 * samples in a cache and adds a voice; Mix, on the device's thread, sums the voices and drops the
 * finished ones. One State holds the rate, cache and voices, and its lock guards them between the
 * two threads. Open must come before Play, which returns 0 while the rate is 0.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Voice {
  int id = 0;
  std::shared_ptr<const std::vector<float>> pcm;
  double pos = 0;  // in frames, fractional with pitch
  float volume = 1, pitch = 1;
  bool loop = false;
};
struct State {
  std::mutex lock;
  int rate = 0;
  AudioMixer::Decoder decoder;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> clips;
  std::vector<Voice> voices;
  // Not reset by Open or Close, so an id kept from before does not match a newer voice.
  int nextId = 1;
};
State& S() {
  static State s;
  return s;
}
constexpr size_t kMaxVoices = 64;  // the oldest gives way beyond this
}  // namespace

void AudioMixer::Open(int rate, Decoder decoder) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.rate = rate;
  s.decoder = std::move(decoder);
  // Cached samples were decoded for the previous rate and would play at the wrong speed at a new
  // one.
  s.clips.clear();
  s.voices.clear();
}

void AudioMixer::Close() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.rate = 0;
  s.decoder = nullptr;
  s.clips.clear();
  s.voices.clear();
}

bool AudioMixer::isOpen() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return s.rate > 0;
}

int AudioMixer::Play(const std::string& file, float volume, float pitch, bool loop) {
  State& s = S();
  // Decoding happens outside the lock so that the device never waits for a file.
  std::shared_ptr<const std::vector<float>> pcm;
  Decoder decoder;
  int rate;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (s.rate <= 0 || file.empty()) return 0;
    if (auto it = s.clips.find(file); it != s.clips.end()) pcm = it->second;
    decoder = s.decoder;
    rate = s.rate;
  }
  if (!pcm) {
    auto samples = std::make_shared<std::vector<float>>();
    if (!decoder || !decoder(file, rate, *samples)) {
      Log::Warning("AudioMixer: cannot play " + file);
      // The empty result is cached as well, so a file that cannot be decoded is tried and logged
      // once, and later plays return 0 quietly until the cache is cleared.
      samples->clear();
    }
    pcm = samples;
    std::lock_guard<std::mutex> g(s.lock);
    s.clips[file] = pcm;
  }
  // Fewer than two floats do not make one stereo frame. Refusing them here also keeps Mix from
  // wrapping a loop by a length of zero.
  if (pcm->size() < 2) return 0;
  std::lock_guard<std::mutex> g(s.lock);
  // Voices are appended, so the front one is the oldest. Its owner is not told, but IsPlaying
  // turns false for that id.
  if (s.voices.size() >= kMaxVoices) s.voices.erase(s.voices.begin());
  Voice v;
  v.id = s.nextId++;
  v.pcm = pcm;
  v.volume = volume, v.pitch = pitch, v.loop = loop;
  s.voices.push_back(v);
  return v.id;
}

void AudioMixer::Stop(int voice) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  std::erase_if(s.voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Set(int voice, float volume, float pitch, bool loop) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  for (Voice& v : s.voices)
    if (v.id == voice) v.volume = volume, v.pitch = pitch, v.loop = loop;
}

bool AudioMixer::IsPlaying(int voice) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return std::any_of(s.voices.begin(), s.voices.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::voiceCount() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return static_cast<int>(s.voices.size());
}

void AudioMixer::Mix(float* out, int frames) {
  // Clearing comes first, so a closed mixer or one without voices puts out silence.
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  for (Voice& v : s.voices) {
    const std::vector<float>& pcm = *v.pcm;
    double length = static_cast<double>(pcm.size() / 2);
    // Only the size of the pitch counts: -1 plays forwards like 1, and 0 creeps on at 0.01 frames
    // per output frame, so a voice that does not loop still ends.
    double step = std::clamp(static_cast<double>(std::fabs(v.pitch)), 0.01, 8.0);
    float vol = std::max(v.volume, 0.0f);
    for (int f = 0; f < frames; ++f) {
      if (v.pos >= length) {
        if (!v.loop) break;
        // The fraction past the end is kept so that loops stay in time: with 100 frames, position
        // 100.5 becomes 0.5.
        v.pos = std::fmod(v.pos, length);
      }
      // Linear interpolation between neighbouring frames: pitch as playback speed.
      auto i = static_cast<size_t>(v.pos);
      // The last frame blends into the first when looping, and otherwise with itself, so the read
      // stays inside the samples.
      size_t j = i + 1 < static_cast<size_t>(length) ? i + 1 : (v.loop ? 0 : i);
      float t = static_cast<float>(v.pos - static_cast<double>(i));
      // At position 10.25 the output is three quarters of frame 10 and one quarter of frame 11.
      out[f * 2] += vol * (pcm[i * 2] + (pcm[j * 2] - pcm[i * 2]) * t);
      out[f * 2 + 1] += vol * (pcm[i * 2 + 1] + (pcm[j * 2 + 1] - pcm[i * 2 + 1]) * t);
      v.pos += step;
    }
  }
  std::erase_if(s.voices, [](const Voice& v) {
    return !v.loop && v.pos >= static_cast<double>(v.pcm->size() / 2);
  });
  // Limiting waits until all voices are summed: two at 0.7 make 1.4, which is cut to 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
