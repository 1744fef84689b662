#pragma once
#include <memory>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// A sound by name: data/sounds/NAME.wav (length read from its header) or .ogg.
class AudioClip : public Asset {
 public:
  explicit AudioClip(std::string clipName, float seconds = 0)
      : Asset(std::move(clipName)), length(seconds) {}
  float length = 0;  // seconds
  std::string file;  // full path; empty for clips made at run time

  static std::shared_ptr<AudioClip> LoadAsset(const std::string& name);
  // Length of a PCM WAV file's sound from its bytes, 0 when it cannot tell.
  static float WavLength(const std::string& bytes);
  static void ClearCache();
};

}  // namespace engine
