/*
 * Swaps the scene's player object for a new copy once, on waking.
 */
#include "battle/effects/CreatePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"

using namespace engine;

void CreatePlayer::Awake() {
  // The lookup comes before the copy is made, so it can't find the new one.
  if (GameObject* old = GameObject::Find("Player")) Destroy(old);
  if (auto rig = Template::LoadAsset("Player")) {  // a missing one is logged there
    GameObject* p = Instantiate(*rig, Vector3::zero(), Quaternion::identity());
    if (p) p->name = "Player";
  }
  Destroy(gameObject());
}
