/*
 * Polls the wall from a coroutine; with no wall, or before the first offer has its icon, HasOffer
 * is false and `obj` is hidden.
 */
#include "services/offerwall/OfferWall_ShowHide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "services/offerwall/OfferWall.h"

using namespace engine;

void OfferWall_ShowHide::Start() { StartCoroutine(Watch()); }

Task OfferWall_ShowHide::Watch() {
  while (true) {
    if (GameObject* g = obj.Get()) g->SetActive(OfferWall::HasOffer());
    co_await WaitForSeconds(1);
  }
}

void OfferWall_ShowHide::Describe(TypeBuilder<OfferWall_ShowHide>& t) {
  t.Field("obj", &OfferWall_ShowHide::obj);
}
