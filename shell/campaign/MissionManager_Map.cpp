// The mission map of MissionManager: the buttons of the current mode, the briefing and
// the hand-over of the chosen mission to the battle.
#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/ButtonManager.h"
#include "shell/widgets/Format.h"

using namespace engine;

namespace {
// Height of the mission markers (and so the buttons, stars and arrows) over the map.
constexpr float kMarkerZ = 1.9f;

// Looks at direct children only and returns the first with that name, or null, so every caller
// tests the result before using it.
GameObject* Child(GameObject* go, std::string_view name) {
  for (Transform* c : go->transform()->children())
    if (c->gameObject()->name == name) return c->gameObject();
  return nullptr;
}

// Mission indexes start at 0 but the scene objects are numbered from 1: index 0 looks up
// "Mapa/Mis1".
GameObject* Marker(int i) { return GameObject::Find("Mapa/Mis" + std::to_string(i + 1)); }

// Changes only z and keeps x and y. Init may lift the same marker more than once, which does no
// harm because z is set, not added to.
void LiftMarker(GameObject* marker) {
  Vector3 p = marker->transform()->position();
  p.z = kMarkerZ;
  marker->transform()->SetPosition(p);
}

// Gives null for a mode outside the list instead of reading past its end. A null entry in the list
// looks the same to the caller.
std::shared_ptr<Template> ForMode(const std::vector<std::shared_ptr<Template>>& list, int d) {
  return d >= 0 && d < static_cast<int>(list.size()) ? list[static_cast<size_t>(d)] : nullptr;
}

// Lets StartDialogM send its whole series of messages without testing the dialog before each one.
void Send(GameObject* target, std::string_view message, const Value& arg = {}) {
  if (target) target->SendMessage(message, arg);
}
}  // namespace

// Builds the map for the current mode: one button per mission, moved onto its marker, with its
// caption, stars and arrow. UpdateButtons then sets which buttons can be pressed. If the button
// maker or the mode's button template is missing, it logs and stops before any button or text is
// made.
void MissionManager::Init() {
  const int d = difficulty;
  mNum = GetMissionsNum();
  Log::Debug("Missions: " + std::to_string(mNum));

  ButtonManager* bm = buttonM.Get();
  std::shared_ptr<Template> buttonTemplate = ForMode(buttonTemplates, d);
  if (!bm || !buttonTemplate) {
    Log::Error("MissionManager: no button maker or no mission button for mode " +
               std::to_string(d));
    return;
  }
  // The loop below relies on button i belonging to mission i. Hidden missions therefore get a
  // button too and are switched off at the end of their pass.
  bm->Generate(-2.8f, 2.2f, 0, 2.8f, -0.75f, 3, mNum, *buttonTemplate);
  const bool hideChallenges = d == 2 || d == 4;
  std::shared_ptr<Template> arrowTemplate = ForMode(arrowTemplates, d);

  // Starts from a floor of 50 and rises to the largest table hit points among the missions that
  // have a score in this mode. With scores for hit points 60, 90 and 110 it ends at 110.
  baseZombieHP = 50;
  for (int i = 0; i < mNum; ++i) {
    const int k = MissionKey(d, i);
    GameObject* go = bm->buttonGO[static_cast<size_t>(i)].Get();
    Button* b = bm->GetButton(i);
    if (!go || !b) continue;
    go->name = "Mission" + std::to_string(i + 1);  // as the player and the scenarios name it
    // Ties the button to StartDialogM on this object by its message name, with the mission index
    // as the argument.
    b->SetParentFunParam(gameObject(), "StartDialogM", i);
    if (GameObject* c = Child(go, "Challenge")) c->SetActive(IsChallenge(i));
    if (GameObject* g = b->glow.Get()) g->SetActive(false);

    std::string caption;
    // The key's presence decides, not its value, so a stored score of 0 still counts as played. A
    // mission with neither a score nor permission to play keeps an empty caption here.
    if (std::string score = SaveKeys::WithIndex(SaveKeys::Mission, k); SaveWrapper::HasKey(score)) {
      caption = Format::Cash(SaveWrapper::GetInt(score));
      b->ChangeColor();
      baseZombieHP = std::max(baseZombieHP, mZombieHP[static_cast<size_t>(i)]);
    } else if (IsPlayable(i)) {
      caption = Trl::Get("tPlay");
      if (GameObject* g = b->glow.Get()) g->SetActive(true);
    }
    if (SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::SaveMission, k))) {
      // The run resumes after its last finished wave; past the base count the battle adds
      // waves by fives.
      int64_t w = SaveWrapper::GetInt(SaveKeys::WithIndex(SaveKeys::Wave, k));
      // Held in 64 bits so that the sums below cannot overflow, even with a very large stored
      // wave.
      int64_t n = MaxWaves(i);
      // Rounds the total up to the next step of five above w. With a base of 10, w = 10 or 12
      // gives 15 and w = 15 gives 20, so w + 1 is at most the total shown.
      if (w >= n) n += (w - n) / 5 * 5 + 5;
      caption += "\n(" + std::to_string(w + 1) + "/" + std::to_string(n) + ")";
    }
    b->SetTextNoTranslate(caption);

    // Without a marker in the scene the button stays where Generate put it and gets neither star
    // nor arrow.
    if (GameObject* marker = Marker(i)) {
      LiftMarker(marker);
      Transform* m = marker->transform();
      go->transform()->SetPosition(m->position());
      go->transform()->SetRotation(m->rotation());
      // Only the drawing is switched off. The marker's transform is still read below and again
      // when another mission draws its arrow from here.
      if (auto* r = marker->GetComponent<Renderer>()) r->SetEnabled(false);
      if (std::string best = SaveKeys::WithIndex(SaveKeys::WaveMax, k); SaveWrapper::HasKey(best)) {
        int bestWave = SaveWrapper::GetInt(best), base = MaxWaves(i);
        // One star from 5 waves past the base, two from 10, three from 15. With a base of 10 that
        // is a best wave of 15, 20 and 25; below that the pointer is null and nothing is placed.
        const std::shared_ptr<Template>& star = bestWave > base + 14  ? star3
                                                : bestWave > base + 9 ? star2
                                                : bestWave > base + 4 ? star1
                                                                      : nullptr;
        if (star) Instantiate(*star, m->position(), m->rotation());
      }
      GameObject* prevMarker = HasPrev(i) ? Marker(GetPrevIndex(i)) : nullptr;
      if (prevMarker && arrowTemplate && !(hideChallenges && IsChallenge(i))) {
        // The prerequisite can come later in the loop: the table gives mission index 2 the entry
        // 21, which is index 20. Its marker is lifted here so that both ends of the arrow have the
        // same height.
        LiftMarker(prevMarker);
        Vector3 mid = (m->position() + prevMarker->transform()->position()) * 0.5f;
        if (GameObject* arrow = Instantiate(*arrowTemplate, mid, m->rotation())) {
          // Pointing at the mission, its flat side toward the screen.
          arrow->transform()->LookAt(m->position(), m->rotation() * Vector3{0, 0, -1});
          if (IsPrevFinished(i))
            arrow->SendMessage("ChangeColor", {}, SendMessageOptions::DontRequireReceiver);
        }
      }
    }
    // Done last, because the code above still positions and fills the button. The object stays in
    // the list, so later indexes do not shift.
    if (hideChallenges && IsChallenge(i)) go->SetActive(false);
  }

  if (TextMesh* t = dText.Get()) {
    // Asked for this mode, unlike mNum above, which set the number of buttons. The star total
    // allows three for each mission counted here.
    const int shown = GetMissionsNum(d);
    t->text = Trl::Get("tDifficulty") + ":  " + Trl::Get(modeName[IsMode(d) ? d : 0]) + "\n" +
              Trl::Get("tMissions") + ": " + std::to_string(GetFinishedMissionsNum(d)) + " / " +
              std::to_string(shown) + "\n" + Trl::Get("tStars") + ": " +
              std::to_string(GetStarsNum(d)) + " / " + std::to_string(3 * shown) + "\n" +
              Trl::Get("tTotalScore") + ": " + Format::Cash(GetTotalScore(d));
    // Copies the text colour of the first button, so the summary matches the mode's button
    // template. The colour stays as it is when there is no button or no "TextM" child.
    if (GameObject* first = bm->buttonGO.empty() ? nullptr : bm->buttonGO[0].Get())
      if (GameObject* tm = Child(first, "TextM"))
        if (auto* c = tm->GetComponent<TextMesh>()) t->color = c->color;
  }
  UpdateButtons();
}

// Can be run again by message after Init. It sets every button both ways, so a mission that stops
// being playable is disabled again.
void MissionManager::UpdateButtons() {
  ButtonManager* bm = buttonM.Get();
  if (!bm) return;
  for (int i = 0; i < static_cast<int>(bm->button.size()); ++i)
    if (Button* b = bm->GetButton(i)) {
      if (IsPlayable(i))
        b->Enable();
      else
        b->Disable();
    }
}

// Opens the briefing of mission i. A bad index ends it before the buttons are locked, so no unlock
// is owed on that path.
Task MissionManager::StartDialogM(int i) {
  if (!IsMissionIndex(i)) {
    Log::Error("MissionManager: no mission " + std::to_string(i));
    co_return;
  }
  if (GameObject* h = hideGO.Get()) h->SetActive(false);
  // Both values are set before the first wait. PrepareDataText, CalcZombieAmount, StartNewMission
  // and StartMission take the chosen mission from them, not from a parameter.
  mIndex = i;
  mIndexD = MissionKey(difficulty, i);
  // Held across both waits, about half a second, so that a second press cannot change mIndex while
  // the dialog is being filled.
  Button::Lock();
  SendMessage("FadeOut", 0.33f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.3f);

  SendMessage("FadeIn", 0.33f, SendMessageOptions::DontRequireReceiver);
  GameObject* dialog = dialogGO.Get();
  if (dialog) dialog->SetActive(true);
  if (GameObject* r = resetScrollGO.Get())
    r->SendMessage("ResetScroll", {}, SendMessageOptions::DontRequireReceiver);
  // Index 0 gives "tMission1". Missions without a title of their own get the general heading
  // instead.
  std::string title = "tMission" + std::to_string(i + 1);
  Send(dialog, "SetText0", Trl::Get(Trl::Has(title) ? title : "tMissionData"));
  Send(dialog, "SetText1", PrepareDataText());
  Send(dialog, "SetText2", Trl::Get("tMissionD" + std::to_string(mIndex + 1)));
  // The same dialog serves every mission, so all three buttons are hidden before the fitting ones
  // are shown.
  for (int n = 0; n < 3; ++n) Send(dialog, "HideButton", n);
  if (SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::SaveMission, mIndexD))) {
    Send(dialog, "ShowButton", 0);  // resume
    Send(dialog, "ShowButton", 1);  // start over
  } else {
    Send(dialog, "ShowButton", 2);  // start
  }
  co_await WaitForSeconds(0.2f);
  Button::Unlock();
}

// Describes the mission in mIndex, so StartDialogM must have set it first. An index outside the
// tables gives type 0.
std::string MissionManager::PrepareDataText() {
  const int m = mIndex;
  const int type = IsMissionIndex(m) ? mEnemyType[static_cast<size_t>(m)] : 0;
  std::string kinds;
  if (OneEnemyType()) {
    static constexpr const char* single[] = {"tZombieTypeWalker",  "tZombieTypeCrawler",
                                             "tZombieTypeRunner",  "tZombieTypeSprinter",
                                             "tZombieTypeThrower", "tZombieTypeKamikaze"};
    // The range test keeps the index inside the six entries: type 2 reads the first and type 7 the
    // last.
    if (type >= 2 && type <= 7) kinds = Trl::Get(single[type - 2]);
  } else {
    static constexpr std::pair<int, const char*> more[] = {
        {2, "tZombieTypeCrawler"}, {3, "tZombieTypeRunner"},   {4, "tZombieTypeSprinter"},
        {5, "tZombieTypeThrower"}, {6, "tZombieTypeKamikaze"}, {7, "tZombieTypePolice"}};
    kinds = Trl::Get("tZombieTypeWalker");
    // Each kind appears once the bound lies above its number. Type 5 lists walker, crawler, runner
    // and sprinter; type 8 lists all seven.
    for (const auto& [above, key] : more)
      if (type > above) kinds += ", " + Trl::Get(key);
  }
  if (At(mZombieDogNum, m) > 0 || difficulty > 0) kinds += ", " + Trl::Get("tZombieTypeDog");
  if (GetBirdsNum(10) != 0) kinds += ", " + Trl::Get("tZombieTypeBird");

  const int waves = MaxWaves(m);
  return Trl::Get("tDifficulty") + ":  " + Trl::Get(modeName[IsMode(difficulty) ? difficulty : 0]) +
         "\n" + Trl::Get("tWaves") + ":  " + std::to_string(waves) + "\n" + Trl::Get("tZombieNum") +
         ":  " + std::to_string(CalcZombieAmount()) + "\n" + Trl::Get("tZombieHP") + ":  " +
         std::to_string(GetZombieHP(0)) + " - " + std::to_string(GetZombieHP(waves - 1)) + "\n" +
         Trl::Get("tZombieType") + ": " + kinds;
}

// Adds up, wave by wave, the areas in use times the zombies per area. With 5 waves, 1 starting
// area and 4 zombies per area it gives 4 + 8 + 12 + 16 + 5 x 8 = 80.
int MissionManager::CalcZombieAmount() {
  const int m = mIndex;
  const int waves = MaxWaves(m);
  const float perArea = static_cast<float>(GetZombieNum(m));
  int64_t sum = 0;
  for (int w = 1; w <= waves; ++w) {
    // The last wave is tested first, so a last wave that is also a multiple of five counts double,
    // not one and a half times.
    float f = w == waves ? 2.0f : w % 5 == 0 ? 1.5f : 1.0f;
    // One more area opens with each wave, up to 10.
    int areas = std::min(At(mStartSpawner, m) + w - 1, 10);
    // The fraction is dropped per area, before multiplying: 5 zombies at 1.5 make 7 in each area.
    sum += int64_t{areas} * static_cast<int64_t>(perArea * f);
  }
  return Num::SaturateToInt(sum);
}

// Drops the resume marker before starting. StartMission by itself leaves it in place. The store is
// saved at once, and only when something was deleted.
void MissionManager::StartNewMission() {
  std::string marker = SaveKeys::WithIndex(SaveKeys::SaveMission, mIndexD);
  if (SaveWrapper::HasKey(marker)) {
    SaveWrapper::DeleteKey(marker);
    SaveWrapper::Save();
  }
  StartCoroutine(StartMission());
}

Task MissionManager::StartMission() {
  // Called here and again just before the scene change, so the hook must tolerate two calls per
  // start.
  if (markMissionStarting) markMissionStarting();
  // Straight into the stored preferences: the loading scene reads it there.
  PlayerPrefs::SetString(SaveKeys::sceneToLoad, "mission" + std::to_string(mIndex + 1));
  SendMessage("FadeOut", 1.05f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(1.0f);
  if (markMissionStarting) markMissionStarting();
  SceneManager::LoadScene("loading");
}

// The strings are the names that messages and scene data use. "StartDialogM" must match the name
// Init gives to the buttons.
void MissionManager::Describe(TypeBuilder<MissionManager>& t) {
  t.Field("dText", &MissionManager::dText)
      .Field("buttonTemplates", &MissionManager::buttonTemplates)
      .Field("arrowTemplates", &MissionManager::arrowTemplates)
      .Field("buttonM", &MissionManager::buttonM)
      .Field("dialogGO", &MissionManager::dialogGO)
      .Field("hideGO", &MissionManager::hideGO)
      .Field("resetScrollGO", &MissionManager::resetScrollGO)
      .Field("star1", &MissionManager::star1)
      .Field("star2", &MissionManager::star2)
      .Field("star3", &MissionManager::star3)
      .Message("Init", &MissionManager::Init)
      .Message("UpdateButtons", &MissionManager::UpdateButtons)
      .Message("StartDialogM", &MissionManager::StartDialogM)
      .Message("StartNewMission", &MissionManager::StartNewMission)
      .Message("StartMission", &MissionManager::StartMission);
}
