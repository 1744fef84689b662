#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
template <class S>
class StructBuilder;
}

// The UI sound player: one per process, kept across scene loads. Entry 0 of its list is
// the click sound. Plays on the audio source of its own object.
class MUI_Sound : public engine::Component {
 public:
  struct SoundParameters {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    static void DescribeFields(engine::StructBuilder<SoundParameters>& b);
  };

  std::vector<SoundParameters> soundParam;
  int clipToPlay = -1;
  static inline engine::Ref<MUI_Sound> instance;

  // Plays entry num at its volume × F0 when UI sounds (B0) are on.
  static void Play(int num);

  void Awake() override;
  static void Describe(engine::TypeBuilder<MUI_Sound>& t);

 private:
  void PlayEntry(int num);
};
