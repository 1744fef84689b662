#include "toolkit/MUI_Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void MUI_Sound::SoundParameters::DescribeFields(StructBuilder<SoundParameters>& b) {
  b.Field("clip", &SoundParameters::clip)
      .Field("volume", &SoundParameters::volume)
      .Field("pitch", &SoundParameters::pitch);
}

void MUI_Sound::Awake() {
  // A later scene's copy gives way to the player already running.
  if (MUI_Sound* existing = instance.Get(); existing && existing != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void MUI_Sound::Play(int num) {
  if (!MUI_data::Get(0)) return;
  if (!instance) {
    for (GameObject* g : World::Objects()) {
      if (!g || g->IsDestroying() || !g->activeInHierarchy()) continue;
      if (auto* s = g->GetComponent<MUI_Sound>()) {
        instance = s;
        break;
      }
    }
  }
  if (MUI_Sound* s = instance.Get()) s->PlayEntry(num);
}

void MUI_Sound::PlayEntry(int num) {
  clipToPlay = num;
  if (num < 0 || num >= static_cast<int>(soundParam.size())) return;
  // The player always plays through a source of its own object; one is added when the
  // scene gave it none.
  auto* source = GetComponent<AudioSource>();
  if (!source) source = gameObject()->AddComponent<AudioSource>();
  const SoundParameters& e = soundParam[static_cast<size_t>(num)];
  source->clip = e.clip;
  source->volume = e.volume * MUI_data::GetFloat(0);
  source->pitch = e.pitch;
  source->Play();
}

void MUI_Sound::Describe(TypeBuilder<MUI_Sound>& t) {
  t.Field("soundParam", &MUI_Sound::soundParam).Field("clipToPlay", &MUI_Sound::clipToPlay);
}
