/*
 * Asks the device once, passes itself to the callback and then destroys its object.
 */
#include "services/offerwall/CheckAppInstalled.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Device.h"

using namespace engine;

void CheckAppInstalled::Start() {
  isInstalled = false;
  // A failed query counts as not installed.
  isInstalled = Device::GetLaunchIntentForPackage(bundleID).value.value_or(0) == 1;
  // The callback has to be set before Start runs, and has to take what it needs from the component
  // during the call.
  if (resultCallback) resultCallback(*this);
  Destroy(gameObject());
}

void CheckAppInstalled::Describe(TypeBuilder<CheckAppInstalled>& t) {
  t.Field("bundleID", &CheckAppInstalled::bundleID)
      .Field("customParam", &CheckAppInstalled::customParam)
      .Field("isInstalled", &CheckAppInstalled::isInstalled);
}
