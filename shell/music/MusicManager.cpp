/*
 * Update compares the toolkit's stored switch and volume with on and vol, the values last applied,
 * and passes differences to the audio source. The static Play only records the track and stops the
 * sound. Once lastClip is back at 0, Update finds the source silent and calls the member Play,
 * which starts entry 0.
 */
#include "shell/music/MusicManager.h"

#include "engine/core/Reflection.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int musicSwitchSlot = 3;  // B3
constexpr int musicVolumeSlot = 3;  // F3
}  // namespace

void MusicManager::Awake() {
  audioSrc = gameObject()->GetComponent<AudioSource>();
  if (instance && instance.Get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void MusicManager::OnDestroy() {
  // A duplicate destroyed from Awake also ends here; the check keeps it from clearing the
  // surviving player.
  if (instance.Get() == this) instance = nullptr;
}

void MusicManager::Start() {
  if (instance.Get() != this) return;
  if (!MUI_data::ready) MUI_data::Load();
  vol = MUI_data::GetFloat(musicVolumeSlot);
  on = MUI_data::Get(musicSwitchSlot);
  Play();
}

float MusicManager::TargetVolume() {
  if (isFullScreenAdVisible && isFullScreenAdVisible()) return 0;
  return MUI_data::GetFloat(musicVolumeSlot);
}

void MusicManager::Play() {
  if (!on || lastClip > 0 || !audioSrc) return;
  // With tracks above 0 already turned away, only index 0 can pass, and an empty list or null
  // entry stays silent.
  if (lastClip < 0 || lastClip >= static_cast<int>(clip.size()) ||
      !clip[static_cast<size_t>(lastClip)])
    return;
  audioSrc->clip = clip[static_cast<size_t>(lastClip)];
  audioSrc->volume = vol * volumeScale;
  audioSrc->Play();
}

void MusicManager::Play(int num) {
  lastClip = num;
  if (MusicManager* m = instance.Get(); m && m->audioSrc) m->audioSrc->Stop();
}

void MusicManager::Stop() {
  if (MusicManager* m = instance.Get(); m && m->audioSrc) m->audioSrc->Stop();
}

void MusicManager::Resume() {
  if (!audioSrc) return;
  audioSrc->volume = vol * volumeScale;
  audioSrc->Play();
}

void MusicManager::Update() {
  if (instance.Get() != this || lastClip > 0 || !audioSrc) return;
  if (float target = TargetVolume(); target != vol) {
    // The unscaled value is kept for the next comparison: a setting of 0.8 is stored as 0.8 and
    // played at 0.4.
    vol = target;
    audioSrc->volume = target * volumeScale;
  }
  if (bool wanted = MUI_data::Get(musicSwitchSlot); wanted != on) {
    on = wanted;
    if (!on && audioSrc->isPlaying()) audioSrc->Stop();
  }
  if (on && !audioSrc->isPlaying()) Play();
}

void MusicManager::Describe(TypeBuilder<MusicManager>& t) {
  t.Field("clip", &MusicManager::clip)
      .Message("Play", static_cast<void (MusicManager::*)()>(&MusicManager::Play))
      .Message("Resume", &MusicManager::Resume);
}
