#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The one player of enemy death sounds in a battle scene. A dying enemy files a request
// in the statics; the loop plays it at the enemy's place, and deaths that come while a
// sound plays share it. While other sound effects are off (slot B2) a request waits.
class zombieSFX : public engine::Component {
 public:
  static inline bool play = false;
  static inline bool boss = false;
  static inline engine::Vector3 playPos;

  std::vector<std::shared_ptr<engine::AudioClip>> sfx;
  std::vector<std::shared_ptr<engine::AudioClip>> sfxBoss;
  engine::AudioSource* audioSrc = nullptr;
  engine::Ref<engine::GameObject> listener;  // its parent at start

  // Files a death sound request at a position.
  static void Request(engine::Vector3 pos, bool fromBoss);
  static void ResetStatics();

  void Awake() override;
  void Start() override;
  static void Describe(engine::TypeBuilder<zombieSFX>& t);

 private:
  engine::Task Loop();
};
