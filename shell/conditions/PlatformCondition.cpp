/*
 * Reduces the platform flags to a single answer in Show, which Awake applies once to the object's
 * active state. Nothing is asked again later, so changing a flag after Awake has no effect.
 */
#include "shell/conditions/PlatformCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/Platform.h"

using namespace engine;

bool PlatformCondition::Show() const {
  using P = Platform;
  // PC and ChromeOS devices are taken out of the plain Google case and answer only to their own
  // flags. On ChromeOS with showIfGoogle set and showIfGoogle_ChromeOS clear, the Google terms
  // give false even though P::google holds.
  bool pc = P::google_4_PC(), chromeOS = P::google_ChromeOS();
  // One matching term is enough, and a platform that no term covers is hidden even with every flag
  // set. On macOS the absence of Steam is read as the App Store.
  return (showIfGoogle && P::google && !pc && !chromeOS) || (showIfGoogle_4_PC && pc) ||
         (showIfGoogle_ChromeOS && chromeOS) || (showIfAmazonUnderground && P::amazonUnderground) ||
         (showIfAmazonAppstore && P::amazonAppstore) ||
         (showIfAndroidOtherNoCommerce && (P::androidAppsClub || P::androidLeTang)) ||
         (showIfWindowsPhone && P::winPhone) || (showIfWindowsStore && P::winStore) ||
         (showIfIOS && P::iOS) || (showIfWindowsSteam && P::winStandalone && P::steam) ||
         (showIfMacOsAppStore && P::macOsStandalone && !P::steam) ||
         (showIfMacOsSteam && P::macOsStandalone && P::steam) ||
         (showIfLinuxSteam && P::linuxStandalone && P::steam);
}

void PlatformCondition::Awake() {
  bool show = Show();
  gameObject()->SetActive(show);
  // Without destroyIfNotShow the object only becomes inactive, so other code can still switch it
  // on.
  if (!show && destroyIfNotShow) Destroy(gameObject());
}

void PlatformCondition::Describe(TypeBuilder<PlatformCondition>& t) {
  t.Field("showIfGoogle", &PlatformCondition::showIfGoogle)
      .Field("showIfGoogle_4_PC", &PlatformCondition::showIfGoogle_4_PC)
      .Field("showIfGoogle_ChromeOS", &PlatformCondition::showIfGoogle_ChromeOS)
      .Field("showIfAmazonUnderground", &PlatformCondition::showIfAmazonUnderground)
      .Field("showIfAmazonAppstore", &PlatformCondition::showIfAmazonAppstore)
      .Field("showIfAndroidOtherNoCommerce", &PlatformCondition::showIfAndroidOtherNoCommerce)
      .Field("showIfWindowsPhone", &PlatformCondition::showIfWindowsPhone)
      .Field("showIfWindowsStore", &PlatformCondition::showIfWindowsStore)
      .Field("showIfWindowsSteam", &PlatformCondition::showIfWindowsSteam)
      .Field("showIfIOS", &PlatformCondition::showIfIOS)
      .Field("showIfMacOsAppStore", &PlatformCondition::showIfMacOsAppStore)
      .Field("showIfMacOsSteam", &PlatformCondition::showIfMacOsSteam)
      .Field("showIfLinuxSteam", &PlatformCondition::showIfLinuxSteam)
      .Field("destroyIfNotShow", &PlatformCondition::destroyIfNotShow);
}
