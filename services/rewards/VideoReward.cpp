/*
 * Offers one of three rewards for watching a video and pays it when the video was completed. Start
 * fixes the offer and its texts once, while Update checks twice per second of game time whether a
 * video can be shown and swaps the active and disabled buttons. A click goes through
 * ShowRewardVideo to the ads service, whose callback leads to Pay and then to the received screen.
 * UpdateTexts and Pay must test the reward flags in the same order, or the text would promise
 * something else than is paid.
 */
#include "services/rewards/VideoReward.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"

using namespace engine;

namespace {
constexpr float kRefreshEvery = 0.5f;  // seconds of game time

void SwitchTo(GameObject* g, bool on) {
  // Changes the object only when its state differs, since this runs for three objects at every
  // refresh.
  if (g && g->activeSelf() != on) g->SetActive(on);
}
void AddToStore(const char* key, int64_t amount) {
  // The 64-bit amount widens the sum, so it is capped at the int range instead of overflowing.
  SaveWrapper::SetInt(key, Num::SaturateToInt(SaveWrapper::GetInt(key) + amount));
}
}  // namespace

void VideoReward::Start() {
  UpdateTexts();
  RefreshButtons();
  nextCheckTime = Time::time() + kRefreshEvery;
}

void VideoReward::Update() {
  if (Time::time() < nextCheckTime) return;
  nextCheckTime = Time::time() + kRefreshEvery;
  RefreshButtons();
}

void VideoReward::UpdateTexts() {
  std::string reward;
  // If both flags are set, the shield wins, here and in Pay.
  if (isFreeShield) {
    reward = Trl::Get("tVideoRewardShieldShort");
  } else if (isFreeAnyUnit) {
    reward = Trl::Get("tVideoRewardAnyUnitShort");
  } else {
    // Kept in the member so that Pay adds exactly the amount in the text. A draw of 1730 becomes 3
    // * 500 = 1500.
    rewardValue = Random::Range(rewardMin, rewardMax + 500) / 500 * 500;
    reward = "$" + std::to_string(rewardValue);
  }
  auto set = [&](TextMesh* t, const char* key) {
    if (!t) return;
    t->text = Str::Replace(Trl::Get(key), "{0}", reward);
    // An inactive text still gets its new string, but no message.
    if (t->gameObject()->activeInHierarchy()) t->gameObject()->SendMessage("TextChanged");
  };
  set(infoText.Get(), "tMessageRewardTypeForViewVideoAds");
  set(infoReceivedText.Get(), "tMessageRewardTypeForViewVideoAdsReceived");
}

void VideoReward::RefreshButtons() {
  bool can = AdsManager::CanShowRewardedVideo(eVideoRewardType::normal);
  SwitchTo(button.Get(), can);
  SwitchTo(buttonDisabled.Get(), !can);
  SwitchTo(networkOfferWallReward.Get(), AdsManager::IsOfferWallAvailable());
}

void VideoReward::ShowRewardVideo() {
  AdsManager::ShowRewardedVideo(
      eVideoRewardType::normal, 0, 0,
      RewardCallback(this, [this](bool completed, eVideoRewardType kind, int p1, int p2) {
        CallbackVideoRewardFinished(completed, kind, p1, p2);
      }));
  // Updates the buttons right after the request instead of up to half a second later.
  RefreshButtons();
}

void VideoReward::CallbackVideoRewardFinished(bool completed, eVideoRewardType, int, int) {
  if (!completed) return;
  Pay();
  if (GameObject* s = receivedInfoScreen.Get()) s->SetActive(true);
}

void VideoReward::Pay() {
  if (isFreeShield) {
    AddToStore("Shield", 1);
    // Both token rewards also raise this counter; the cash reward does not.
    AddToStore("OtherSaveChanges", 1);
    if (updateShieldUI) updateShieldUI();
  } else if (isFreeAnyUnit) {
    AddToStore("AnyUnit", 1);
    AddToStore("OtherSaveChanges", 1);
    if (updateAnyUnitUI) updateAnyUnitUI();
  } else {
    AddToStore("Cash", rewardValue);
  }
  // One save after the branch covers every entry changed above.
  SaveWrapper::Save();
  SendMessage("UpdateButtons", {}, SendMessageOptions::DontRequireReceiver);
}

void VideoReward::Describe(TypeBuilder<VideoReward>& t) {
  t.Field("button", &VideoReward::button)
      .Field("buttonDisabled", &VideoReward::buttonDisabled)
      .Field("infoText", &VideoReward::infoText)
      .Field("infoReceivedText", &VideoReward::infoReceivedText)
      .Field("receivedInfoScreen", &VideoReward::receivedInfoScreen)
      .Field("networkOfferWallReward", &VideoReward::networkOfferWallReward)
      .Field("isFreeShield", &VideoReward::isFreeShield)
      .Field("isFreeAnyUnit", &VideoReward::isFreeAnyUnit)
      .Message("ShowRewardVideo", &VideoReward::ShowRewardVideo)
      .Message("ShowNetworkOfferWall", &VideoReward::ShowNetworkOfferWall);
}
