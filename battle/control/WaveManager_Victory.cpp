// The wave controller's victory: the account of the mission's cash with its bonuses, the
// banking with the best wave, and the offer to double the banked reward by a video.
#include "battle/control/WaveManager.h"

#include <cstdint>

#include "battle/control/TeamManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "services/ads/AdsManager.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/config/GameConfig.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"

using namespace engine;

void WaveManager::VictoryAccount(int prize) {
  TeamManager* t = team.Get();
  if (!t) return;
  const int c = t->cash;
  const int m = MissionManager::MaxWaves(index);
  std::string s =
      Trl::Get("tMissionAccomplished") + "\n\n" + Trl::Get("tCash") + ": " + Format::Cash(c);
  // A share of the cash in hand, by the bought bonus upgrade.
  const int64_t p = UpgradeEffects::VictoryBonusPercent();
  int bonus = 0;
  if (c > 10) {
    bonus = static_cast<int>(p * c / 100);
    if (p * c >= 100)
      s += "\n+ " + std::to_string(p) + "% x " + std::to_string(c) + " = " + Format::Cash(bonus);
  }
  s += "\n" + Trl::Get("tBonus") + ": " + Format::Cash(prize);
  // Waves beyond the mission's own pay by the mission's length.
  int extra = 0;
  if (int e = wave - m; e >= 1) {
    int q = (m / 5) * 100;
    extra = e * q;
    s += "\n" + Trl::Get("tWaves") + ": +" + std::to_string(e) + " x " + std::to_string(q) + " = " +
         Format::Cash(extra);
  }
  t->Restart(bonus + extra + prize);
  // No victory pays less than its floor: 2000, and 1000 more for each star.
  const int floor = stars * 1000 + 2000;
  if (t->cash < floor) {
    int d = floor - t->cash;
    t->AddCash(d);
    s += "\n" + Trl::Get("tBonus") + ": " + Format::Cash(d);
  }
  s += "\n\n" + Trl::Get("tMissionTotalCash") + ": ";
  textLengthWithoutTotal = static_cast<int>(s.size());
  s += Format::Cash(t->cash);
  ShowText(s);
}

void WaveManager::BankVictory() {
  std::string best = SaveKeys::WithIndex(SaveKeys::WaveMax, MissionManager::mIndexD);
  if (!SaveWrapper::HasKey(best) || SaveWrapper::GetInt(best) < wave)
    SaveWrapper::SetInt(best, wave);
  if (TeamManager* t = team.Get()) t->Victory();
}

void WaveManager::OfferDoubleReward() {
  GameObject* wnd = doubleRewardWnd.Get();
  if (!wnd) return;
  if (!AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward) ||
      GameConfig::HaveConfigValue("DoubleRewardDisabled")) {
    wnd->SetActive(false);
    return;
  }
  AdsManager::HideBanner();
  wnd->SetActive(true);
  if (GameObject* sub = doubleRewardConfirmWnd.Get()) sub->SetActive(false);
  if (GameObject* b = doubleRewardButton.Get()) {
    b->SetActive(true);
    b->SendMessage("Enable", {}, SendMessageOptions::DontRequireReceiver);
  }
}

void WaveManager::OnDoubleRewardByVideoAd() {
  if (rewardDoubled || videoPending) return;
  // A refused request never answers, so only a video the service can show is waited for.
  videoPending = AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward);
  // The callback holds this controller weakly: one that arrives after the battle scene
  // is gone does nothing.
  AdsManager::ShowRewardedVideo(
      eVideoRewardType::doubleReward, 0, 0,
      RewardCallback(this, [self = Ref<WaveManager>(this)](bool completed, eVideoRewardType kind,
                                                           int p1, int p2) {
        if (WaveManager* w = self.Get()) w->CallbackVideoRewardFinished(completed, kind, p1, p2);
      }));
}

void WaveManager::CallbackVideoRewardFinished(bool completed, eVideoRewardType, int, int) {
  videoPending = false;
  if (completed) StartCoroutine(DoubleRewardPayout());
}

Task WaveManager::DoubleRewardPayout() {
  if (rewardDoubled) co_return;
  if (GameObject* b = doubleRewardButton.Get())
    b->SendMessage("Disable", {}, SendMessageOptions::DontRequireReceiver);
  if (TextMesh* t = doubleRewardText.Get()) {
    t->text = Trl::Get("tVideoRewardDoubleDone");
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  rewardDoubled = true;
  if (TeamManager* t = team.Get()) t->DoubleReward();
  co_await WaitForSeconds(0.5f);
  TextMesh* t = text.Get();
  TeamManager* tm = team.Get();
  if (!t || !tm) co_return;
  size_t keep = std::min(t->text.size(), static_cast<size_t>(std::max(textLengthWithoutTotal, 0)));
  t->text = t->text.substr(0, keep) + Format::Cash(2 * static_cast<int64_t>(tm->cash));
}
