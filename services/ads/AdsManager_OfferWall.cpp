// The offer-wall SDK's side of the ads service. This build has no offer-wall network
// yet: the wall is never available and nothing is shown.
#include "services/ads/AdsManager.h"

void AdsManager::InitOfferWall() {}

void AdsManager::StepOfferWall() {}

bool AdsManager::IsOfferWallAvailable() { return false; }

void AdsManager::ShowOfferWall() {}
