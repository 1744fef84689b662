/*
 * Moves one wall offer from open to ready, writing through GetOffer's pointer so that the wall's
 * own slot changes.
 */
#include "services/offerwall/OfferWall_ChelkInstall.h"

#include "engine/core/Reflection.h"
#include "engine/io/Device.h"
#include "services/offerwall/OfferWall.h"

using namespace engine;

void OfferWall_ChelkInstall::Start() {
  Offer* o = OfferWall::GetOffer(offerIndex);
  // Start runs once, so an offer that is not in its slot yet is not looked at again by this
  // component.
  if (!o || o->type != OfferType::install || o->state != OfferState::open) return;
  // A failed query leaves the offer open.
  BridgeAnswer installed = Device::GetLaunchIntentForPackage(o->ID);
  if (installed.value.value_or(0) == 1) o->state = OfferState::rewardReady;
}

void OfferWall_ChelkInstall::Describe(TypeBuilder<OfferWall_ChelkInstall>& t) {
  t.Field("offerIndex", &OfferWall_ChelkInstall::offerIndex);
}
