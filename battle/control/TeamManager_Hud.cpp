// The battle controller's HUD: the money and hint lines, the info panel, the spot-upgrade
// buttons, the recruit menu with its unlock rules and placeholders, the airstrike, heal,
// shield and any-unit controls, price labels, the voices, and the first mission's tutorial.
#include "battle/control/TeamManager.h"

#include <string>

#include "battle/control/RewardManager.h"
#include "battle/control/Spot.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/units/Grenade.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"
#include "shell/widgets/SetupText.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"
#include "toolkit/TextSize.h"

using namespace engine;

namespace {
// One index serves two settings: SFXPlay reads it as an on/off switch through Get and as a volume
// through GetFloat.
constexpr int otherSounds = 2;  // settings slot B2 / F2
constexpr float tutorialTick = 0.5f;
constexpr float goodTime = 2;
// Both ends are inclusive. ActivateRectruitButtons leaves these buttons alone when a mission
// prescribes its own soldier.
constexpr int firstHero = 28, lastHero = 31;

// The message goes out only to an active label, and a label with no component listening for it is
// accepted.
void TextChanged(TextMesh* t) {
  if (t && t->gameObject()->activeInHierarchy())
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void SetText(TextMesh* t, const std::string& s) {
  if (t) t->text = s;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty: an empty one matches at each position and
// the loop would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}
}  // namespace

// Other methods call this after changing something the HUD shows, such as the wave text, the speed
// or the tutorial step. The hint is refreshed even when the money line has no text object.
void TeamManager::Print() {
  if (TextMesh* t = UI_Text.Get()) {
    t->text = Format::Cash(cash) + "    " + wave + "  ($" + Num::Format(GetCashZombie()) +
              " HP: " + std::to_string(MissionManager::GetZombieHP()) + ")";
    TextChanged(t);
  }
  PrintHint();
}

void TeamManager::PrintHint() {
  TextMesh* hint = UI_InfoText.Get();
  if (!hint) return;
  GameObject* line = hint->gameObject();
  if (SpawnMenuOpen()) {
    line->SetActive(false);
    return;
  }
  // The line is switched on before the pulse message and the measuring below, as both need it
  // active in the hierarchy. It can still be inactive there if a parent is off.
  line->SetActive(true);
  if (line->activeInHierarchy())
    BattleMessages::Send(line, IsTutorial() ? BattleMessages::PulseOn : BattleMessages::PulseOff);
  std::string text = HintText();
  if (text.empty()) {
    line->SetActive(false);
    return;
  }
  hint->text = text;
  TextChanged(hint);
  // The backdrop behind the hint follows the text's size.
  GameObject* back = UI_InfoText_darken.Get();
  float s = line->transform()->localScale.x;
  if (!back || s == 0 || !line->activeInHierarchy()) return;
  // The text must be set before it is measured. Dividing by the line's own scale compensates for
  // it: with s = 0.5, a width of 10 gives 10 * 0.4 / 0.5 * 2.7 = 21.6 and a height of 2 gives 4.8.
  // Depth is kept.
  TextSize size(hint);
  Vector3 scale = back->transform()->localScale;
  back->transform()->localScale =
      Vector3(size.width() * 0.4f / s * 2.7f, size.height() * 0.4f / s * 3.0f, scale.z);
}

// The first matching case wins: the tutorial, then the targeting mode, then the state of the
// selected spot and unit. An empty result makes PrintHint hide the line.
std::string TeamManager::HintText() const {
  if (IsTutorial()) {
    std::string text = Trl::Get("tTutorialStep" + std::to_string(tutorialStep));
    if (tutorialStep == 9 && Platform::keyboardAvailable() &&
        !(Platform::google_ChromeOS() && Platform::ChromeOS_keyboard_folded())) {
      std::string kbd = Trl::Get("tTutorialStep9_Kbd");
      kbd = ReplaceAll(kbd, "{0}", KeyboardShortcuts::GetKeyName(KbdShortcut::SpawnMenu));
      kbd = ReplaceAll(kbd, "{1}", KeyboardShortcuts::GetKeyName(KbdShortcut::KeyboardHelp));
      text += "\n" + kbd;
    }
    return text;
  }
  // The script reference counts only together with activeMember: ActivateMember stores the script
  // before it knows whether the unit can be selected, so it may outlast a selection that failed.
  const Soldier* soldier = activeMember ? soldierScript.Get() : nullptr;
  int l = soldier ? soldier->GetLevel() : 0;
  std::string damage = Trl::Get("tDamage") + ": ";
  switch (grenade) {
    case 1:
      return Trl::Get("tThrowGrenade") + "\n" + damage + std::to_string(Grenade::GetDamage(1, l)) +
             "   " + Trl::Get("tCashx2");
    // The damage index differs from the targeting mode here: mode 2 asks GetDamage for 3, and mode
    // 3 below asks for 2. Keep the two numberings apart when adding a mode.
    case 2:
      return Trl::Get("tThrowMolotov") + "\n" + damage + std::to_string(Grenade::GetDamage(3, l)) +
             "/s";
    case 3:
      return Trl::Get("tThrowDynamite") + "\n" + damage + std::to_string(Grenade::GetDamage(2, l)) +
             "   " + Trl::Get("tCashx2");
    case 4:
      return Trl::Get("tThrowAcidGrenade");
    case 5:
      return Trl::Get("tThrowFreezeGrenade");
    case 10:
      return Trl::Get("tLaunchAirstrike") + "\n" + damage + "15 x " +
             std::to_string(Grenade::GetDamage(5, 0));
    case 100:
      return Trl::Get("tMoveSpot") + (moveSpotResultText.empty() ? "" : "\n" + moveSpotResultText);
    default:
      break;
  }
  GameObject* spot = activeSpot.Get();
  if (!spot) return Trl::Get("tSelectSlot");
  if (memberCount <= 0) return Trl::Get("tTutRecruit");
  // Reached when the selected soldier belongs to another spot. Decoys are left out because
  // ProcessSpot does not send them running either.
  if (soldier && !soldier->IsDecoy() && soldier->spot.Get() != spot) return Trl::Get("tTapToRun");
  if (const SentryGun* g = activeMember ? sentryGunScript.Get() : nullptr; g && g->ShowRotateText())
    return Trl::Get("tHint8");
  if (RewardManager::alive) return Trl::Get("tCrateReady");
  return "";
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

// With a valid spot this only switches buttons on, so a caller must run HideUpgradeSpotButtons
// first or buttons of the previous spot stay visible. ProcessSpot does so.
void TeamManager::ShowUpgradeSpotButtons() {
  GameObject* s = activeSpot.Get();
  Spot* spot = s ? s->GetComponent<Spot>() : nullptr;
  if (!spot) {
    HideUpgradeSpotButtons();
    return;
  }
  if (spot->protect <= 0 && spotUpgradeProtect) Show(upgradeSpotProtectButton, true);
  if (spot->upgrade == 0) Show(upgradeSpotButton, true);
  // The later steps need both the step before and a high enough unlocked level. With
  // spotUpgradeLevel 2, a spot at upgrade 1 shows the second button, while a spot at upgrade 2
  // shows no further one.
  if (spot->upgrade == 1 && spotUpgradeLevel > 1) Show(upgradeSpot2Button, true);
  if (spot->upgrade == 2 && spotUpgradeLevel > 2) Show(upgradeSpot3Button, true);
}

void TeamManager::OpenCloseSpawnMenuButtons() {
  if (SpawnMenuOpen()) {
    // Opening the menu sets the engine's scale to 0 but leaves the timeScale field alone, so the
    // chosen speed can be put back here.
    Time::SetTimeScale(timeScale);
    Print();
    Show(spawnMenuButtons, false);
    // The hint line comes back with the menu gone.
    Print();
    return;
  }
  Time::SetTimeScale(0);
  Print();
  ShowSpawnMenu();
  Print();
}

void TeamManager::CloseSpawnMenu() {
  // The check matters because the call is a toggle and would open a closed menu.
  if (SpawnMenuOpen()) OpenCloseSpawnMenuButtons();
}

void TeamManager::ShowSpawnMenu() {
  Show(spawnMenuButtons, true);
  SetText(UI_TeamSizeText.Get(), Trl::Get("tTutRecruit") + "  [ " + std::to_string(memberCount) +
                                     " / " + std::to_string(maxTeamSize) + " ]");
  TextChanged(UI_TeamSizeText.Get());
  UpdateAnyUnitUI();
}

// Visibility and availability are stored separately: the object is shown or hidden, and
// sButtonAvailable holds whether the unit is really on offer. Indexes outside the button list are
// ignored.
void TeamManager::sButtonOn(int i) {
  if (i < 0 || static_cast<size_t>(i) >= sbutton.size()) return;
  Show(sbutton[static_cast<size_t>(i)], true);
  if (static_cast<size_t>(i) < sButtonAvailable.size())
    sButtonAvailable[static_cast<size_t>(i)] = true;
}

void TeamManager::sButtonOff(int i) {
  if (i < 0 || static_cast<size_t>(i) >= sbutton.size()) return;
  Show(sbutton[static_cast<size_t>(i)], false);
  if (static_cast<size_t>(i) < sButtonAvailable.size())
    sButtonAvailable[static_cast<size_t>(i)] = false;
}

// While the any-unit bonus is active a locked button becomes visible, yet it stays marked as
// unavailable, so the two states can differ on purpose.
void TeamManager::sButtonOffAnyU(int i) {
  if (i < 0 || static_cast<size_t>(i) >= sbutton.size()) return;
  Show(sbutton[static_cast<size_t>(i)], anyUnitIsActive);
  if (static_cast<size_t>(i) < sButtonAvailable.size())
    sButtonAvailable[static_cast<size_t>(i)] = false;
}

// Rebuilds the whole menu state on each call, with later passes overriding earlier ones:
// everything on, then locked units off, then the mission's soldier rule. The order of the passes
// therefore decides the result.
void TeamManager::ActivateRectruitButtons() {
  const int n = static_cast<int>(sbutton.size());
  sButtonAvailable.assign(sbutton.size(), false);
  if (IsTutorial()) {
    // Starts at 1, so the visibility of button 0 is left as it was during the tutorial.
    for (int i = 1; i < n; ++i) sButtonOff(i);
    return;
  }
  for (int i = 0; i < n; ++i) sButtonOn(i);
  // This mode returns before the unlock and mission rules, so neither can hide a button again.
  if (availableAll) {
    cash = 5000;
    maxTeamSize = 32;
    return;
  }
  for (int i = 0; i < n; ++i)
    if (!UpgradeEffects::RecruitUnlocked(i)) sButtonOffAnyU(i);
  // The mission's soldier is offered even if it is still locked. With a = 5, button 5 goes on, 0
  // to 4 and 6 to 27 go off, and 28 to 31 keep what the unlock pass gave them.
  if (int a = MissionManager::GetMissionSoldier(); a >= 0) {
    sButtonOn(a);
    for (int i = 0; i < n; ++i)
      if (i != a && (i < firstHero || i > lastHero)) sButtonOff(i);
  }
  if (!createEmptyButtons) return;
  // Once: a placeholder stands where a button is hidden, so the menu keeps its grid.
  if (GameObject* empty = emptyButton.Get()) {
    // This has to follow the passes above, since activeSelf tells which buttons ended up hidden.
    // The tutorial branch returns earlier, so the placeholders are then made by a later call.
    for (const Obj& b : sbutton) {
      GameObject* button = b.Get();
      if (!button || button->activeSelf()) continue;
      Transform* t = button->transform();
      GameObject* copy = Instantiate(*empty, t->parent());
      copy->transform()->SetPosition(t->position());
      copy->transform()->SetRotation(t->rotation());
      copy->transform()->localScale = t->localScale;
      copy->SetActive(true);
    }
    // The template is no longer needed once copied; clearing createEmptyButtons below keeps later
    // calls from making a second set.
    Destroy(empty);
  }
  createEmptyButtons = false;
}

void TeamManager::ActivateAirstrikeButton() {
  Show(airstrikeButton, true);
  if (!UpgradeEffects::AirstrikeOffered()) {
    Show(airstrikeButton, false);
    return;
  }
  airstrikePrice = UpgradeEffects::AirstrikePrice();
  SetColoredText(airstrikeButton.Get(), airstrikePrice);
}

// Expects a child named "Text" that carries a SetupText; if either is absent the call does
// nothing.
void TeamManager::SetColoredText(GameObject* go, int price) {
  if (!go) return;
  Transform* t = go->transform()->Find("Text");
  if (!t) return;
  if (SetupText* label = t->gameObject()->GetComponent<SetupText>()) {
    label->SetPrice(price);
    label->SetTeam(gameObject());
  }
}

// Without the count label the method returns before touching the buttons. Otherwise one of three
// states shows: usable, disabled for lack of stock, or active. With n = 0 and no active shield,
// the disabled button appears.
void TeamManager::UpdateShieldUI() {
  int n = SaveWrapper::GetInt(SaveKeys::Shield);
  TextMesh* count = shieldCountText.Get();
  if (!count) return;
  count->text = std::to_string(n) + "x";
  TextChanged(count);
  Show(activateShieldLabel, !shieldIsActive);
  Show(activateShieldButton, !shieldIsActive && n > 0);
  Show(activateShieldButtonDisabled, !shieldIsActive && n <= 0);
  Show(activatedShieldText, shieldIsActive);
}

void TeamManager::UpdateAnyUnitUI() {
  int n = SaveWrapper::GetInt(SaveKeys::AnyUnit);
  if (TextMesh* count = anyUnitCountText.Get()) {
    count->text = std::to_string(n) + "x";
    TextChanged(count);
  }
  std::string text;
  // A mission soldier, the tutorial or an already active bonus blocks activation whatever the
  // stock, so this test comes before the count is looked at.
  if (MissionManager::GetMissionSoldier() >= 0 || IsTutorial() || anyUnitIsActive) {
    Show(activateAnyUnitButton, false);
    Show(activateAnyUnitButtonDisabledOff, true);
    Show(activateAnyUnitButtonDisabled0, false);
    // The tutorial text takes precedence over the mission text, and the selection prompt appears
    // only when neither applies. An active bonus during the tutorial still gives the tutorial
    // text.
    text = anyUnitIsActive && !IsTutorial() && MissionManager::GetMissionSoldier() < 0
               ? "tSelectAnyUnitInfo"
           : IsTutorial() ? "tAnyUnitInfoNotActiveOnTutorial"
                          : "tAnyUnitInfoNotActiveOnMission";
  } else {
    Show(activateAnyUnitButton, n > 0);
    Show(activateAnyUnitButtonDisabled0, n <= 0);
    Show(activateAnyUnitButtonDisabledOff, false);
    text = "tActivateAnyUnitInfo";
  }
  if (TextMesh* info = activateAnyUnitText.Get()) {
    info->text = Trl::Get(text);
    TextChanged(info);
  }
}

// Polls instead of waiting for events, so button and price follow a change in health or selection
// within about 0.3 seconds. It ends at once if there is no price label, leaving the button hidden.
Task TeamManager::CheckHealButton() {
  GameObject* labelObject = healButtonText.Get();
  Ref<SetupText> label = labelObject ? labelObject->GetComponent<SetupText>() : nullptr;
  if (!label) {
    Show(healButton, false);
    co_return;
  }
  label->SetTeam(gameObject());
  for (;;) {
    Soldier* s = activeMember ? soldierScript.Get() : nullptr;
    if (s && s->NeedHeal()) {
      Show(healButton, true);
      if (SetupText* l = label.Get()) l->SetPrice(s->GetHealPrice());
    } else {
      Show(healButton, false);
    }
    co_await WaitForSeconds(0.3f);
  }
}

// All the voice methods below end here, so the sound setting, the volume and a missing clip or
// source are handled in one place. Pitch is reset because the source keeps the value it was last
// given.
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
// dontPlayReady mutes the ready voices alone; the other voices ignore it.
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

// The number selects the text, as HintText appends it to "tTutorialStep". A new step thus needs a
// matching translation key.
void TeamManager::SetTutorialStep(int step) {
  tutorialStep = step;
  Print();
}

// Each stage polls the game's state rather than listening for taps, so a stage ends however the
// player reached its goal.
Task TeamManager::StartTutorial() {
  co_await WaitForSeconds(1);
  // Until the first wave's title is tapped.
  while (locked) co_await NextFrame();
  SetTutorialStep(1);
  ActivateRectruitButtons();
  UpdateAnyUnitUI();
  StartCoroutine(TutorialMoney());
  Show(grenadeTutorialText, true);
  co_await WaitForSeconds(4);
  // Recruit the first unit: tap a spot, open the recruit menu, buy.
  while (memberCount <= 0) {
    // The step can move backwards: closing the menu returns from 3 to 9, or to 2 if no spot is
    // selected.
    SetTutorialStep(SpawnMenuOpen() ? 3 : activeSpot ? 9 : 2);
    co_await WaitForSeconds(tutorialTick);
  }
  SetTutorialStep(4);
  co_await WaitForSeconds(goodTime);
  // Select it.
  SetTutorialStep(5);
  while (!activeMember) co_await WaitForSeconds(tutorialTick);
  // Send it to another spot: it must have run 2 units from where it stood.
  SetTutorialStep(6);
  // There is no wait between the loop above and this read, so activeMember is still set. After a
  // wait it would have to be tested again, as the loop below does.
  Vector3 from = activeMember->transform()->position();
  for (;;) {
    GameObject* unit = activeMember.Get();
    // The selection may change or vanish meanwhile; with no unit selected the loop just goes on
    // waiting. A shift of 1.5 along both x and z gives about 2.12 and passes.
    if (unit && (unit->transform()->position() - from).magnitude() >= 2) break;
    co_await WaitForSeconds(tutorialTick);
  }
  SetTutorialStep(7);
  co_await WaitForSeconds(goodTime);
  // A second unit on another spot.
  SetTutorialStep(8);
  for (;;) {
    co_await WaitForSeconds(tutorialTick);
    if (memberCount > 1) break;
    const Soldier* s = activeMember ? soldierScript.Get() : nullptr;
    GameObject* own = s ? s->spot.Get() : nullptr;
    // Step 8 stays while the selected soldier's own spot is the selected one. After that an open
    // recruit menu gives 10 and a closed one gives 9.
    int next = own && own == activeSpot.Get() ? 8 : SpawnMenuOpen() ? 10 : 9;
    if (next != tutorialStep) SetTutorialStep(next);
  }
  SetTutorialStep(11);
  co_await WaitForSeconds(goodTime);
  SetTutorialStep(12);
  co_await WaitForSeconds(4);
  // The step is reset before the two refreshes because both branch on IsTutorial().
  SetTutorialStep(0);
  ActivateRectruitButtons();
  UpdateAnyUnitUI();
}

Task TeamManager::TutorialMoney() {
  while (IsTutorial()) {
    // Tops up to 100 and never takes money away: 30 becomes 100 by adding 70, while 250 stays.
    if (cash < 100) AddCash(100 - cash);
    co_await WaitForSeconds(1);
  }
}
