#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The menu music: one player for the run, on the first scene that brings one (a later
// copy removes itself). It follows the settings' music switch and volume, falls silent
// while a full-screen ad shows, and stays off while a battle has selected a track above 0;
// the battle's end selects track 0 and the menu music starts again from its beginning.
class MusicManager : public engine::Component {
 public:
  static inline engine::Ref<MusicManager> instance;
  // The selected track: 0 = the menu music, above 0 = a battle (silence).
  static inline int lastClip = 0;
  std::vector<std::shared_ptr<engine::AudioClip>> clip;  // entry 0: the menu music
  engine::Ref<engine::AudioSource> audioSrc;
  float vol = 1;
  bool on = true;

  // Whether a full-screen ad shows now; the ads service sets it, unset means none.
  static inline std::function<bool()> isFullScreenAdVisible;

  void Play();
  static void Play(int num);
  static void Stop();
  void Resume();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<MusicManager>& t);

  static void ResetForTests() {
    instance = nullptr;
    lastClip = 0;
    isFullScreenAdVisible = nullptr;
  }

 private:
  static constexpr float volumeScale = 0.5f;
  static float TargetVolume();
};
