/*
 * Finds the source's animation player and its own at wake-up, then adds the source's clips to its
 * own one by one. When either player is missing it logs an error and adds nothing, so the object
 * keeps just the clips it had.
 */
#include "battle/effects/copyAnimations.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using namespace engine;

void copyAnimations::Awake() {
  GameObject* src = source.Get();
  Animation* from = src ? src->GetComponent<Animation>() : nullptr;
  auto* to = GetComponent<Animation>();
  if (!from || !to) {
    Log::Error("copyAnimations on " + name() +
               ": needs an animation player here and on its source");
    return;
  }
  std::vector<AnimationState> states = from->states();  // a copy: adding may grow the source
  for (const auto& s : states) to->AddClip(s.clip, s.name);
}

void copyAnimations::Describe(TypeBuilder<copyAnimations>& t) {
  t.Field("source", &copyAnimations::source);
}
