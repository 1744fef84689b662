/*
 * Answers the cloud save's questions from the game's own systems: SaveLoad for the progress text,
 * Trl for wording and SceneManager for scenes. Progress travels as one string, which is exported,
 * imported, previewed and compared here. Preview and comparison both read that string through
 * Count, so what the player sees and what decides the result come from the same numbers. Nothing
 * is kept between calls.
 */
#include "cloudsave/CloudSave_Game.h"

#include <array>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"
#include "toolkit/MUI_Sound.h"

using namespace engine;

namespace {
struct Counts {
  std::array<int, 6> ints{};         // cash, upgrades, missions, stars, score, other changes
  std::array<std::string, 2> texts;  // cloud user id, save identity
};
Counts Count(const std::string& save) {
  Counts c;
  SaveLoad::CountSaveData(save, c.ints, c.texts);
  return c;
}
// Text that does not parse, is negative or exceeds UINT32_MAX gives 0, which CompareSave takes as
// "no user": "-1" and "4294967296" both end up as 0.
uint32_t UserId(const std::string& text) {
  auto v = Num::ParseLong(text);
  return v && *v >= 0 && *v <= UINT32_MAX ? static_cast<uint32_t>(*v) : 0;
}
}  // namespace

std::string CloudSave_Game::GetTextsLanguageID() { return Trl::GetLanguage(); }

// A leading lower-case 't' marks a translation key; other text, the empty one included, comes back
// unchanged.
std::string CloudSave_Game::TranslateText(const std::string& trl) {
  if (!trl.empty() && trl[0] == 't') return Trl::Get(trl);
  return trl;
}

void CloudSave_Game::BackToMainMenuScene() {
  // Without a stored language the player has to pass the language selection first.
  SceneManager::LoadScene(PlayerPrefs::HasKey("Language") ? "mainmenu" : "languageSelect");
}

uint32_t CloudSave_Game::GetSaveCloudUserId() { return SaveLoad::GetSaveCloudUserId(); }
std::string CloudSave_Game::ExportGameSave() { return SaveLoad::CreateSaveString(); }
bool CloudSave_Game::ImportGameSave(const std::string& cloudSave) {
  return SaveLoad::ApplyLoadString(cloudSave);
}
void CloudSave_Game::DeleteLocalSaveOnRegister() { SaveLoad::DeleteSave(); }

std::string CloudSave_Game::GetSavePreviewLabels() {
  return Trl::Get("tCash") + "\n" + Trl::Get("tUpgrades") + "\n" + Trl::Get("tMissions") + "\n" +
         Trl::Get("tStars") + "\n" + Trl::Get("tScore");
}

// The rows keep the order of GetSavePreviewLabels, so both texts line up side by side; change them
// together. The sixth count is compared but not shown.
std::string CloudSave_Game::GetSavePreview(const std::string& save) {
  if (save.empty()) return {};
  Counts c = Count(save);
  return Format::Cash(c.ints[0]) + "\n" + std::to_string(c.ints[1]) + "\n" +
         std::to_string(c.ints[2]) + "\n" + std::to_string(c.ints[3]) + "\n" +
         Format::Cash(c.ints[4]);
}

// Upgrades 3 against 2 with equal missions, stars, score and other changes gives Better, whatever
// the cash. If save2 also has more missions, each side is ahead somewhere and the result is
// Conflict.
CloudSave_GameInterface::CompareSaveResult CloudSave_Game::CompareSave(const std::string& save1,
                                                                       const std::string& save2) {
  // This goes before the empty checks, so two empty texts are Equal.
  if (save1 == save2) return CompareSaveResult::Equal;
  if (save1.empty()) return CompareSaveResult::Worse;
  if (save2.empty()) return CompareSaveResult::Better;
  Counts a = Count(save1), b = Count(save2);
  uint32_t userA = UserId(a.texts[0]), userB = UserId(b.texts[0]);
  // Two different accounts conflict whatever their progress; a save without a user id can still be
  // compared with either.
  if (userA && userB && userA != userB) return CompareSaveResult::Conflict;
  auto identity = [](const std::string& s) { return !s.empty() && s != "0"; };
  if (identity(a.texts[1]) && identity(b.texts[1]) && a.texts[1] != b.texts[1])
    return CompareSaveResult::Conflict;
  int lower = 0, higher = 0;
  for (size_t i = 0; i < a.ints.size(); ++i) {
    // Cash counts only between saves with the same upgrades: buying spends it.
    if (i == 0 && a.ints[1] != b.ints[1]) continue;
    if (a.ints[i] < b.ints[i]) ++lower;
    if (a.ints[i] > b.ints[i]) ++higher;
  }
  // One count ahead and another behind cannot be ranked, so the choice is left open as Conflict.
  if (higher > 0) return lower == 0 ? CompareSaveResult::Better : CompareSaveResult::Conflict;
  return lower > 0 ? CompareSaveResult::Worse : CompareSaveResult::Equal;
}

// Sending waits while the loading scene is active.
bool CloudSave_Game::CanSendChangedLocalSaveInCurrentLevel() {
  return !Str::EqualsIgnoreCase(SceneManager::ActiveSceneName(), "loading");
}

GameObject* CloudSave_Game::GetCloudStatusLineObject() {
  GameObject* cam = GameObject::Find("Main Camera");
  if (!cam) return nullptr;
  Transform* t = cam->transform()->Find("Screen_Main/Cloud_Status_Text");
  return t ? t->gameObject() : nullptr;
}

// False means that no box was shown: another scene is active, or the camera or the box is absent.
bool CloudSave_Game::ShowCloudSavesConflictMessageBox() {
  if (!Str::EqualsIgnoreCase(SceneManager::ActiveSceneName(), "mainmenu")) return false;
  GameObject* cam = GameObject::Find("Main Camera");
  if (!cam) return false;
  Transform* box = cam->transform()->Find("CloudConfictMessage");
  if (!box) return false;
  // The hide-all message goes out before the box is switched on, so the box is the last thing
  // changed.
  if (cam->GetComponent("MUI_setup_ShowHide"))
    cam->SendMessage("MUISetupHideAll", true, SendMessageOptions::DontRequireReceiver);
  box->gameObject()->SetActive(true);
  return true;
}

void CloudSave_Game::PlaySound(SoundType sndType) {
  if (sndType == SoundType::ClickButton) MUI_Sound::Play(0);
}
