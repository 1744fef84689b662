// The offer-wall SDK's side of the ads service: connecting, keeping the wall's placement
// loaded, and turning every positive currency balance into banked cash.
//
// The balance lives on the SDK's server, so a spend is a promise that must survive the
// process: the amount is stored as a pending credit before the spend is asked for and
// cleared with the credit (or the refusal). A pending credit found at the next start is
// settled by the first balance answer: a balance below it means the spend went through
// (currency never shrinks otherwise), so it is credited; otherwise the spend never
// happened and the balance is spent as usual.
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "services/ads/AdUnits.h"
#include "services/ads/AdsManager.h"
#include "shell/config/GameConfig.h"
#include "shell/storage/SaveWrapper.h"
#include "toolkit/Platform.h"

using namespace engine;
using engine::ads::OfferWallSdk;

namespace {
constexpr float kBalanceAfterEarned = 1;     // seconds of game time
constexpr float kBalanceAfterDismissed = 5;  // seconds of game time

void AddCash(int64_t amount) {
  SaveWrapper::SetInt("Cash", Num::SaturateToInt(SaveWrapper::GetInt("Cash") + amount));
}
}  // namespace

bool AdsManager::IsOfferWallEnabled() {
  if (!offerWallObject || Platform::editor || !isSupported || !Platform::google) return false;
  return !GameConfig::HaveConfigValue("Android_NetworkOfferWallEnabled") ||
         GameConfig::GetConfigValueAsBool("Android_NetworkOfferWallEnabled");
}

void AdsManager::InitOfferWall() {
  offerWallFromNetwork = !GameConfig::HaveConfigValue("Android_OfferwallFromNetwork") ||
                         GameConfig::GetConfigValueAsBool("Android_OfferwallFromNetwork");
  networkOfferWallEnabled = false;
  GameObject* holder = offerWallObject.Get();
  if (!holder) return;
  if (!Platform::editor && isSupported && Platform::google && !Platform::google_4_PC() &&
      !Platform::google_ChromeOS()) {
    networkOfferWallEnabled = true;
    if (GameConfig::HaveConfigValue("Android_NetworkOfferWallEnabled"))
      networkOfferWallEnabled = GameConfig::GetConfigValueAsBool("Android_NetworkOfferWallEnabled");
  }
  Log(std::string("OfferWall: enabled: ") + Num::Format(networkOfferWallEnabled) +
      " fromNetwork: " + Num::Format(offerWallFromNetwork));
  if (!networkOfferWallEnabled) return;

  holder->SetActive(true);
  OfferWallSdk& sdk = OfferWallSdk::Current();
  if (!sdk.IsConnected())
    sdk.Connect(Platform::iOS ? AdUnits::offerWallKeyIOS : AdUnits::offerWallKeyAndroid);

  Ref<AdsManager> self = this;
  ads::OfferWallNotices n;
  n.connectSuccess = [self] {
    Log("OfferWall: connected");
    if (AdsManager* a = self.Get()) a->networkConnected = true;
  };
  n.connectFailure = [](int code, const std::string& message) {
    Log("OfferWall: connect failed: " + std::to_string(code) + " " + message);
  };
  n.balanceAnswer = [self](const std::string& currency, int balance) {
    Log("OfferWall: balance " + std::to_string(balance) + " " + currency);
    if (AdsManager* a = self.Get()) a->OnOfferWallBalance(balance);
  };
  n.balanceFailure = [](const std::string& error) { Log("OfferWall: balance failed: " + error); };
  n.earnedCurrency = [self](const std::string& currency, int amount) {
    Log("OfferWall: earned " + std::to_string(amount) + " " + currency);
    if (AdsManager* a = self.Get()) a->networkGetBalanceTime = Time::time() + kBalanceAfterEarned;
  };
  n.spendAnswer = [self](const std::string& currency, int balance) {
    Log("OfferWall: spent, balance " + std::to_string(balance) + " " + currency);
    if (AdsManager* a = self.Get()) a->OnOfferWallSpent();
  };
  n.spendFailure = [self](const std::string& error) {
    Log("OfferWall: spend failed: " + error);
    if (AdsManager* a = self.Get()) a->OnOfferWallSpendFailed(error);
  };
  sdk.RegisterNotices(std::move(n));
  networkInitialized = true;
}

void AdsManager::RemoveOfferWallNotices() {
  if (!networkInitialized) return;
  networkInitialized = false;
  OfferWallSdk::Current().RemoveNotices();
}

void AdsManager::InitOfferWallPlacement() {
  OfferWallSdk& sdk = OfferWallSdk::Current();
  networkOfferwallPlacement = sdk.CreatePlacement(AdUnits::offerWallPlacementName);
  Ref<AdsManager> self = this;
  ads::OfferWallPlacementNotices& n = networkOfferwallPlacement->notices;
  n.requestSuccess = [] { Log("OfferWall: placement request succeeded"); };
  n.requestFailure = [](const std::string& error) {
    Log("OfferWall: placement request failed: " + error);
  };
  n.contentReady = [self] {
    Log("OfferWall: content ready");
    if (AdsManager* a = self.Get()) a->networkOfferWallReady = true;
  };
  n.contentShown = [self] {
    Log("OfferWall: content shown");
    if (AdsManager* a = self.Get()) a->OnShowFullScreen(true);
  };
  n.contentDismissed = [self] {
    Log("OfferWall: content dismissed");
    if (AdsManager* a = self.Get()) a->OnOfferWallDismissed();
  };
  networkOfferwallPlacement->RequestContent();
  sdk.GetCurrencyBalance();
}

void AdsManager::StepOfferWall() {
  if (networkConnected && !networkPlacementInitialized) {
    networkPlacementInitialized = true;
    InitOfferWallPlacement();
  }
  if (networkGetBalanceTime > 0 && Time::time() >= networkGetBalanceTime) {
    networkGetBalanceTime = 0;
    OfferWallSdk::Current().GetCurrencyBalance();
  }
}

void AdsManager::OnOfferWallBalance(int balance) {
  if (networkSpentRequested != 0) return;  // one spend at a time
  // A pending credit with no spend under way was left by an earlier run.
  if (SaveWrapper::HasKey(AdUnits::offerWallPendingCreditKey)) {
    int pending = SaveWrapper::GetInt(AdUnits::offerWallPendingCreditKey);
    SaveWrapper::DeleteKey(AdUnits::offerWallPendingCreditKey);
    if (pending > 0 && balance < pending) {
      Log("OfferWall: crediting " + std::to_string(pending) + " spent in an earlier run");
      Player_AddOfferWallCredits(pending);
    } else {
      SaveWrapper::Save();
    }
  }
  if (balance <= 0) return;
  networkSpentRequested = balance;
  SaveWrapper::SetInt(AdUnits::offerWallPendingCreditKey, balance);
  SaveWrapper::Save();
  OfferWallSdk::Current().SpendCurrency(balance);
}

void AdsManager::OnOfferWallSpent() {
  if (networkSpentRequested <= 0) return;
  // The amount asked for is credited, whatever balance the answer names.
  int credits = networkSpentRequested;
  networkSpentRequested = 0;
  SaveWrapper::DeleteKey(AdUnits::offerWallPendingCreditKey);
  Player_AddOfferWallCredits(credits);
}

void AdsManager::OnOfferWallSpendFailed(const std::string&) {
  // The balance stays with the SDK and is spent at the next positive answer.
  networkSpentRequested = 0;
  SaveWrapper::DeleteKey(AdUnits::offerWallPendingCreditKey);
  SaveWrapper::Save();
}

void AdsManager::OnOfferWallDismissed() {
  OnShowFullScreen(false);
  if (networkOfferwallPlacement) {
    networkOfferWallReady = false;
    networkOfferwallPlacement->RequestContent();
  }
  networkGetBalanceTime = Time::time() + kBalanceAfterDismissed;
}

void AdsManager::Player_AddOfferWallCredits(int credits) {
  AddCash(credits);
  SaveWrapper::Save();
}

bool AdsManager::IsOfferWallAvailable() {
  AdsManager* a = instance.Get();
  if (!a) return false;
  if (Platform::editor && Platform::android) return a->initialized && a->isSupported;
  return a->offerWallFromNetwork && a->networkOfferWallReady;
}

void AdsManager::ShowOfferWall() {
  AdsManager* a = instance.Get();
  if (!a || !a->offerWallFromNetwork) return;
  const auto& p = a->networkOfferwallPlacement;
  if (p && p->IsContentReady()) p->ShowContent();
}
