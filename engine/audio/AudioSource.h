#pragma once
// Audio module: sound clips and the sources that play them (recorded when headless).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on its object. Every play is recorded so that tests can tell what the game
// played, at which volume and pitch; with a sound device open the mixer plays it too, and
// follows later changes of the source's volume, pitch and loop at each frame's end.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  struct PlayRecord {
    std::string object;
    std::string clip;
    float volume = 1;  // the source's volume times the one-shot scale
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    Vector3 position;  // where the source stood in the world
  };

  // Starts the clip from its beginning (restarting it when it still plays).
  void Play();
  // Plays a clip over whatever the source plays, at volume × scale.
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
  void Stop();
  // The clip plays until its length (at this pitch) has gone by in real time, or for
  // ever when it loops.
  bool isPlaying() const;

  static const std::vector<PlayRecord>& played();
  static void ClearPlayed();
  // Hands the playing sources' volume, pitch and loop to the mixer (the window's frame end).
  static void SyncVoices();
  ~AudioSource() override;

  void OnEnable() override;  // plays when playOnAwake is set, as a fresh source does
  void OnDisable() override;
  static void Describe(TypeBuilder<AudioSource>& t);

 private:
  void StopVoice();
  bool playing_ = false;
  double startedAt_ = 0;
  int voice_ = 0;  // the mixer's voice, 0 for none
};

}  // namespace engine
