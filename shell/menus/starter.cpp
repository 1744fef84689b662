/*
 * Start only launches a coroutine, in which the translations are initialised before the wait, so
 * the activated object finds them ready.
 */
#include "shell/menus/starter.h"

#include "engine/core/Reflection.h"
#include "shell/translation/Trl.h"

using namespace engine;

void starter::Start() { StartCoroutine(Run()); }

Task starter::Run() {
  Trl::Init();
  co_await WaitForSeconds(0.3f);
  if (GameObject* g = objtostart.Get()) g->SetActive(true);
}

void starter::Describe(TypeBuilder<starter>& t) { t.Field("objtostart", &starter::objtostart); }
