/*
 * Plays enemy death sounds one at a time. Request overwrites a single shared slot, which Loop
 * polls every 0.1 seconds while idle, so the latest position wins. The slot is static and outlives
 * the scene's objects; ResetStatics empties it.
 */
#include "battle/enemies/zombieSFX.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void zombieSFX::Request(Vector3 pos, bool fromBoss) {
  play = true;
  boss = fromBoss;
  playPos = pos;
}

void zombieSFX::ResetStatics() {
  play = false;
  boss = false;
  playPos = Vector3();
}

void zombieSFX::Awake() { audioSrc = GetComponent<AudioSource>(); }

void zombieSFX::Start() {
  if (Transform* p = transform()->parent()) listener = p->gameObject();
  // Detached after the parent is remembered, so that its movement no longer carries the sound away
  // from the death position.
  transform()->SetParent(nullptr);
  StartCoroutine(Loop());
}

Task zombieSFX::Loop() {
  if (sfx.empty()) co_return;
  for (;;) {
    if (play && MUI_data::Get(2) && audioSrc) {
      play = false;
      transform()->SetPosition(playPos);
      const auto& list = boss && !sfxBoss.empty() ? sfxBoss : sfx;
      boss = false;
      audioSrc->clip = Random::Element(list);
      audioSrc->volume = MUI_data::GetFloat(2);
      audioSrc->pitch = Random::Range(0.9f, 1.1f);
      audioSrc->Play();
      float length = audioSrc->clip ? audioSrc->clip->length : 0;
      // Waits out the clip plus a short random gap, so sounds do not overlap.
      co_await WaitForSeconds(length + Random::Range(0.3f, 0.7f));
    } else {
      co_await WaitForSeconds(0.1f);
    }
  }
}

void zombieSFX::Describe(TypeBuilder<zombieSFX>& t) {
  t.Field("sfx", &zombieSFX::sfx).Field("sfxBoss", &zombieSFX::sfxBoss);
}
