// What a sentry gun does over time.
#include "battle/units/SentryGun.h"

#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/core/GameObject.h"

using namespace engine;

void SentryGun::Update() {
  // Without the battle controller's object the turret waits for it.
  if (!init) {
    if (GameObject* t = GameObject::Find("Team")) {
      team = t->GetComponent<TeamManager>();
      monsterScript = t->GetComponent<MonsterScript>();
      init = true;
    }
    return;
  }
}
