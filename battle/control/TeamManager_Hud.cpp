// The battle controller's HUD: the money line, the info panel, the spot-upgrade buttons,
// price labels and the voices and effects it plays.
#include "battle/control/TeamManager.h"

#include "battle/control/Spot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/MissionManager.h"
#include "shell/widgets/Format.h"
#include "shell/widgets/SetupText.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int otherSounds = 2;  // settings slot B2 / F2

void Show(const TeamManager::Obj& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void TeamManager::Print() {
  if (TextMesh* t = UI_Text.Get()) {
    t->text = Format::Cash(cash) + "    " + wave + "  ($" + Num::Format(GetCashZombie()) +
              " HP: " + std::to_string(MissionManager::GetZombieHP()) + ")";
    if (t->gameObject()->activeInHierarchy())
      t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
}

void TeamManager::SetWave(const std::string& text) {
  wave = text;
  Print();
}

void TeamManager::UpdateInfo() {
  if (TextMesh* t = soldierText.Get()) t->gameObject()->SetActive(static_cast<bool>(activeMember));
  Show(sideMenu, bShowInfo);
}

void TeamManager::HideUpgradeSpotButtons() {
  Show(upgradeSpotButton, false);
  Show(upgradeSpot2Button, false);
  Show(upgradeSpot3Button, false);
  Show(upgradeSpotProtectButton, false);
}

void TeamManager::ShowUpgradeSpotButtons() {
  GameObject* s = activeSpot.Get();
  Spot* spot = s ? s->GetComponent<Spot>() : nullptr;
  if (!spot) {
    HideUpgradeSpotButtons();
    return;
  }
  if (spot->protect <= 0 && spotUpgradeProtect) Show(upgradeSpotProtectButton, true);
  if (spot->upgrade == 0) Show(upgradeSpotButton, true);
  if (spot->upgrade == 1 && spotUpgradeLevel > 1) Show(upgradeSpot2Button, true);
  if (spot->upgrade == 2 && spotUpgradeLevel > 2) Show(upgradeSpot3Button, true);
}

void TeamManager::SetColoredText(GameObject* go, int price) {
  if (!go) return;
  Transform* t = go->transform()->Find("Text");
  if (!t) return;
  if (SetupText* label = t->gameObject()->GetComponent<SetupText>()) {
    label->SetPrice(price);
    label->SetTeam(gameObject());
  }
}

void TeamManager::SFXPlay(const Clip& clip) {
  AudioSource* a = audioSrc.Get();
  if (!clip || !a || !MUI_data::Get(otherSounds)) return;
  a->pitch = 1;
  a->PlayOneShot(clip, MUI_data::GetFloat(otherSounds));
}

void TeamManager::PlayAvailable() { SFXPlay(RandomClip(sfxAvailable)); }
void TeamManager::PlayUpgrade() {
  if (MUI_data::Get(otherSounds)) SFXPlay(RandomClip(sfxUpgrade));
}
void TeamManager::PlayReady() {
  if (!dontPlayReady) SFXPlay(RandomClip(sfxReady));
}
void TeamManager::PlayReadySG() {
  if (!dontPlayReady) SFXPlay(sfxReadySG);
}
void TeamManager::PlayMedic() { SFXPlay(sfxMedic); }
void TeamManager::PlayManDown() { SFXPlay(RandomClip(sfxManDown)); }
void TeamManager::PlayGrenade() { SFXPlay(RandomClip(sfxGrenade)); }
void TeamManager::PlayYes() { SFXPlay(RandomClip(sfxYes)); }
