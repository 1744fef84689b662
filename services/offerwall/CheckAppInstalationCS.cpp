/*
 * Update polls RefreshButtons, which asks the device about the app and hands over to ExecuteOffer;
 * the stored key "Offer" plus offerID separates showing the result, done on each check that finds
 * the app, from paying, done once.
 */
#include "services/offerwall/CheckAppInstalationCS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/storage/SaveWrapper.h"

using namespace engine;

void CheckAppInstalationCS::Update() {
  if (time >= Time::time()) return;
  time = Time::time() + 1;
  RefreshButtons();
}

void CheckAppInstalationCS::RefreshButtons() {
  // Hidden first on each check, so the mark goes when the app is gone again; ExecuteOffer turns it
  // back on within the same call.
  if (GameObject* d = delivered.Get()) d->SetActive(false);
  BridgeAnswer installed = Device::GetLaunchIntentForPackage(bundleID);
  if (installed.value.value_or(0) != 1) return;  // not installed, or the query failed
  ExecuteOffer();
}

void CheckAppInstalationCS::ExecuteOffer() {
  if (GameObject* d = delivered.Get()) d->SetActive(true);
  if (GameObject* t = teaser.Get()) t->SetActive(false);
  if (GameObject* b = installButton.Get()) b->SetActive(false);
  std::string key = "Offer" + std::to_string(offerID);
  if (PlayerPrefs::HasKey(key)) return;
  // This key blocks a second payment at the next check, so two offers must not share an offerID.
  PlayerPrefs::SetInt(key, reward);
  // Added in 64 bits, because the int sum could overflow before SaturateToInt sees it.
  SaveWrapper::SetInt("Cash", Num::SaturateToInt(int64_t{SaveWrapper::GetInt("Cash")} + reward));
}

void CheckAppInstalationCS::Describe(TypeBuilder<CheckAppInstalationCS>& t) {
  t.Field("bundleID", &CheckAppInstalationCS::bundleID)
      .Field("delivered", &CheckAppInstalationCS::delivered)
      .Field("teaser", &CheckAppInstalationCS::teaser)
      .Field("installButton", &CheckAppInstalationCS::installButton)
      .Field("offerID", &CheckAppInstalationCS::offerID)
      .Field("reward", &CheckAppInstalationCS::reward)
      .Message("RefreshButtons", &CheckAppInstalationCS::RefreshButtons)
      .Message("ExecuteOffer", &CheckAppInstalationCS::ExecuteOffer);
}
