/*
 * Runs one endless coroutine that waits before it burns, so a new pool does nothing for its first
 * interval.
 */
#include "battle/units/Acid.h"

#include "battle/enemies/MonsterScript.h"
#include "engine/core/GameObject.h"

using namespace engine;

void Acid::Start() { StartCoroutine(Burn()); }

Task Acid::Burn() {
  for (;;) {
    co_await WaitForSeconds(interval);
    if (MonsterScript* ms = MonsterScript::instance)
      ms->AcidMonster(transform()->position(), radius);
  }
}
