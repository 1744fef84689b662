#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The sound mixer behind the audio sources once a sound device is open: voices of
// decoded clips summed into the device's stereo stream, each at its volume and pitch,
// looping or not. The device calls Mix from its own thread; everything else is called
// from the game's thread. Headless no device opens and sources only record their plays.
class AudioMixer {
 public:
  // Interleaved stereo samples at the device's rate, from a clip's file; false when the
  // file cannot be read. The window's sound device provides it.
  using Decoder = std::function<bool(const std::string& file, int rate, std::vector<float>& out)>;
  static void Open(int rate, Decoder decoder);
  static void Close();
  static bool isOpen();

  // Starts a voice; 0 when the clip cannot be played.
  static int Play(const std::string& file, float volume, float pitch, bool loop);
  static void Stop(int voice);
  static void Set(int voice, float volume, float pitch, bool loop);
  static bool IsPlaying(int voice);
  static int voiceCount();

  // Adds the voices into `out` (frames × 2 floats, cleared first) and advances them.
  static void Mix(float* out, int frames);
};

}  // namespace engine
