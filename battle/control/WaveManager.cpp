// The wave controller's set-up, the wave loop, the resume marker, the spawn-area filling
// and count, and the failure and abort endings.
#include "battle/control/WaveManager.h"

#include <algorithm>

#include "battle/control/Spawner.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "cloudsave/CloudSave_Game.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "services/ads/AdsManager.h"
#include "shell/campaign/MissionManager.h"
#include "shell/music/MusicManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int otherSounds = 2;       // settings slot B2 / F2
constexpr int waitBetweenWaves = 5;  // settings slot B5
constexpr int hintCount = 16;        // "tHint1" to "tHint16"
// A stored wave count beyond this is not one the game wrote.
constexpr int maxStoredWave = 10000;
constexpr float fadeOut = 0.55f;

void Show(const WaveManager::Obj& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void WaveManager::Awake() {
  audioSrc = GetComponent<AudioSource>();
  Show(confirmWindow, false);
}

// The banner may still be showing from a result screen when the scene goes away.
void WaveManager::OnDestroy() { AdsManager::HideBanner(); }

void WaveManager::Start() {
  Show(confirmWindow, false);
  MusicManager::Play(1);  // battles run without music
  RenderSettings::fog = false;
  spawner.assign(static_cast<size_t>(std::max(maxSpawners, 0)), nullptr);
  index = MissionManager::mIndex;
  indexD = MissionManager::mIndexD;
  // Has to be known before Load, which compares the stored wave with it.
  maxWave = MissionManager::MaxWaves(index);
  for (const Obj* s : {&star1, &star2, &star3}) Show(*s, false);
  // Slot 0 holds "spawner1". A name not found leaves its slot null, and the methods that walk the
  // list skip it.
  for (size_t i = 0; i < spawner.size(); ++i)
    if (GameObject* go = GameObject::Find("Spawners/spawner" + std::to_string(i + 1)))
      spawner[i] = go->GetComponent<Spawner>();
  if (GameObject* t = GameObject::Find("Team")) {
    team = t->GetComponent<TeamManager>();
    monsterScript = t->GetComponent<MonsterScript>();
    t->SendMessage("FadeIn", 2.0f, SendMessageOptions::DontRequireReceiver);
  }
  Load();
  StartCoroutine(Idle());
}

// The stored number counts finished waves, and Idle adds one before it plays: a stored 4 resumes
// with wave 5. Without the marker wave is left alone.
void WaveManager::Load() {
  Log::Debug("Load attempt index " + std::to_string(indexD));
  if (!SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::SaveMission, indexD))) return;
  int stored = SaveWrapper::GetInt(SaveKeys::WithIndex(SaveKeys::Wave, indexD));
  if (stored < 0 || stored > maxStoredWave) {
    Log::Error("WaveManager: stored wave " + std::to_string(stored) + " of mission " +
               std::to_string(indexD) + " is out of range; the mission starts at wave 1");
    stored = 0;
  }
  // The limit then grows in steps of five until it lies above the stored wave. In a mission of 10
  // waves a stored 10 gives 15, and a stored 17 gives 10 + 5 * (7 / 5 + 1) = 20.
  wave = stored;
  // A mission resumed after extra waves keeps them.
  if (wave >= maxWave) maxWave += 5 * ((wave - maxWave) / 5 + 1);
  Log::Debug("Loaded wave " + std::to_string(wave));
}

// The marker, the wave and the team's snapshot belong together, and SaveWrapper::Save comes last
// so that it covers all three.
void WaveManager::Save() {
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::SaveMission, indexD), 1);
  SaveWrapper::SetInt(SaveKeys::WithIndex(SaveKeys::Wave, indexD), wave);
  if (TeamManager* t = team.Get()) t->Save(indexD);
  SaveWrapper::Save();
  Log::Debug("Save wave " + std::to_string(wave));
}

// Deleting the marker is enough to end the resume, as both this class's Load and TeamManager's
// test it before reading anything else. The other keys stay in the storage.
void WaveManager::ClearSave() {
  SaveWrapper::DeleteKey(SaveKeys::WithIndex(SaveKeys::SaveMission, indexD));
  Log::Debug("Savegame Cleared !!!");
}

void WaveManager::FillSpawners() {
  const int count = static_cast<int>(spawner.size());
  const int w = wave;
  int start = MissionManager::IsMissionIndex(index)
                  ? MissionManager::mStartSpawner[static_cast<size_t>(index)]
                  : 1;
  // One more area joins each wave, from the mission's own start.
  int n = std::min(count, start + w - 1);
  // Once the wave number reaches the number of areas, the groups grow instead: with 6 areas, wave
  // 6 adds 1 zombie per area and wave 8 adds 3.
  int base = MissionManager::GetZombieNum(index) + (w >= count ? w - count + 1 : 0);
  // The final wave is tested first, so a mission ending at wave 10 gets 2 there and not 1.5. After
  // extra waves are added, the doubling moves to the new last wave.
  float factor = w == maxWave ? 2.0f : (w == 5 || w == 10) ? 1.5f : 1.0f;
  // The cap applies before the factor, so a final wave may exceed it: a base of 12 under a cap of
  // 10 gives 20. Fractions are dropped, and 7 * 1.5 becomes 10.
  int amount = static_cast<int>(static_cast<float>(std::min(base, maxZombiesPerArea)) * factor);
  int birds = MissionManager::GetBirdsNum(index);
  int dogs = MissionManager::GetZombieDogsNum(index);
  // Only missions that already have dogs get more: 2 dogs become 4 in wave 23.
  if (dogs >= 1) dogs += w / 10;
  // createBoss is static, shared by all zombies, and keeps its former value in a wave without
  // bosses.
  if (int bosses = MissionManager::GetBossNum(w); bosses >= 1)
    ZombieBasicBehavior::createBoss = bosses;
  for (size_t i = 0; i < spawner.size(); ++i) {
    Spawner* s = spawner[i].Get();
    if (!s) continue;
    // The amounts are per area, not for the whole wave. Areas beyond n are set to 0 so that
    // nothing from an earlier wave stays in them.
    bool inUse = static_cast<int>(i) < n;
    s->amount = inUse ? amount : 0;
    s->birdsAmount = inUse ? birds : 0;
    s->dogsAmount = inUse ? dogs : 0;
  }
}

// Adds the living zombies to what the spawners still hold. With 3 alive and 5 held the result is
// 7; with 1 alive and none held it is 0, which ends the wave.
int WaveManager::CountRemaining() const {
  // The last walker standing does not hold the wave; birds, dogs and monsters never do.
  int n = (monsterScript ? monsterScript->AliveZombieNum() : 0) - 1;
  for (const auto& r : spawner)
    if (const Spawner* s = r.Get()) n += s->amount;
  return std::max(n, 0);
}

// Wave 1 pays 100, wave 2 pays 150, and from wave 4 on it stays at 250.
int WaveManager::WavePrize(int w) { return std::min(50 * w + 50, 250); }

// A missing team does not count as a lost escort, whereas Lost treats it as a defeat.
bool WaveManager::EscortLost() const {
  const TeamManager* t = team.Get();
  return MissionManager::difficulty == 3 && t && !t->HasSoldierOfType(escortType);
}

bool WaveManager::Lost() const {
  const TeamManager* t = team.Get();
  return !t || t->SoldiersCount() < 1;
}

bool WaveManager::TapAboveBottomFifth(bool takeForUi) {
  // At a height of 1080 the limit is 216, and a press exactly on it does not count.
  const float floor = static_cast<float>(Screen::height() / 5);
  bool tap = Input::GetMouseButtonDown(0) && Input::mousePosition().y > floor;
  // Touches are looked at only if the mouse gave no tap, and only in the frame they begin, so a
  // finger held down counts once.
  for (int i = 0; !tap && i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    tap = t.phase == TouchPhase::Began && t.position.y > floor;
  }
  if (tap && takeForUi) MUI_Input::SetClickUIInCurrentFrame();
  return tap;
}

bool WaveManager::AnyPress() {
  if (Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
  return false;
}

// The object has to be switched on again, because Idle switches it off when a wave begins.
void WaveManager::ShowText(const std::string& s) {
  if (TextMesh* t = text.Get()) {
    t->text = s;
    t->gameObject()->SetActive(true);
  }
}

// One settings slot serves twice here, as the on/off switch and as the volume.
void WaveManager::PlaySound(const Clip& c) {
  AudioSource* a = audioSrc.Get();
  if (c && a && MUI_data::Get(otherSounds)) a->PlayOneShot(c, MUI_data::GetFloat(otherSounds));
}

std::string WaveManager::MenuScene() const {
  return MissionManager::difficulty <= 0 ? "menu" : "menuGold";
}

// Runs the whole mission: each pass of the outer loop is one wave, from the save of the waves
// before it to its prize. Leaving the loop means victory; a defeat hands over to Failure and ends
// the coroutine from inside.
Task WaveManager::Idle() {
  co_await NextFrame();
  if (TeamManager* t = team.Get()) t->Lock();
  // Lives outside the loop because the victory account needs the last wave's prize after the loop
  // has ended.
  int prize = 0;
  for (;;) {
    if (wave >= maxWave) break;
    Show(confirmWindow, false);
    MissionManager::wave = wave;
    // Saved before the number goes up, so leaving in the middle of a wave resumes at that wave's
    // beginning. Before wave 1 there is no progress to store.
    if (wave > 0) Save();
    ++wave;

    // The wave's title waits for a tap: always before the first wave, before the others
    // only with the setting on.
    if (MUI_data::Get(waitBetweenWaves) || wave == 1) {
      ShowText(wave == maxWave ? Trl::Get("tFinalWave")
                               : Trl::Get("tWave") + " " + std::to_string(wave));
      if (TextMesh* h = hintText.Get())
        h->text = Trl::Get("tZombieHP") + ": " + std::to_string(MissionManager::GetZombieHP()) +
                  "\n\n\n" + Trl::Get("tHint" + std::to_string(Random::Range(1, hintCount + 1)));
      waitForMouse = true;
      while (!TapAboveBottomFifth(false)) co_await NextFrame();
      waitForMouse = false;
    }

    AdsManager::HideBanner();
    if (TextMesh* h = hintText.Get()) h->text = "";
    if (TextMesh* t = text.Get()) t->gameObject()->SetActive(false);
    if (TeamManager* t = team.Get()) {
      t->Unlock();
      t->SetWave("");
    }

    // The enemies wait for a soldier on the field and for the tutorial's end. In the
    // escort mode a lost escort unit cannot come back: that ends the mission at once.
    while (Lost() || (team && team->IsTutorial())) {
      if (EscortLost()) break;
      co_await WaitForSeconds(1);
    }
    if (!EscortLost()) {
      // The spawners must be filled before the count loop: with nobody alive and nothing held, the
      // first count would be 0 and the wave would be over at once.
      FillSpawners();
      co_await WaitForSeconds(2);
      if (!sfxStart.empty()) PlaySound(Random::Element(sfxStart));
    }

    for (;;) {
      // The count is taken before the one-second wait and tested after it, so the display shows 0
      // for a second. Defeat is tested first and wins if the last soldier and the last zombies
      // fall together.
      int count = CountRemaining();
      if (TeamManager* t = team.Get())
        t->SetWave(Trl::Get("tWave") + " " + std::to_string(wave) + "/" + std::to_string(maxWave) +
                   "   " + Trl::Get("tZombies") + " " + std::to_string(count));
      if (Lost()) {
        AdsManager::ShowBanner();
        StartCoroutine(Failure());
        co_return;
      }
      co_await WaitForSeconds(1);
      if (count <= 0) break;
    }

    if (TeamManager* t = team.Get()) {
      t->ClearInterface();
      t->Lock();
      t->SetWave("");
    }
    prize = WavePrize(wave);
    std::string result = wave == maxWave ? Trl::Get("tFinalWaveFinished")
                                         : Trl::Get("tWave") + " " + std::to_string(wave) + " " +
                                               Trl::Get("tFinished");
    // The prize itself becomes 0, not just its text, since it is also handed to Restart and to the
    // victory account.
    if (MissionManager::NoBonus())
      prize = 0;
    else
      result += "\n\n" + Trl::Get("tBonus") + ": " + Format::Cash(prize);
    ShowText(result);
    waitForMouse = true;
    if (MUI_data::Get(waitBetweenWaves)) {
      AdsManager::ShowBanner();
      while (!TapAboveBottomFifth(true)) co_await NextFrame();
    }
    waitForMouse = false;

    // Between waves the prize goes to the team at once. After the last wave it is held back, as
    // the player may trade it for five more waves.
    if (wave < maxWave) {
      if (TeamManager* t = team.Get()) t->Restart(prize);
      co_await NextFrame();
      continue;
    }
    // The last wave is done: stay for five more, or finish.
    if (TextMesh* t = text.Get()) t->text = "";
    Show(confirmWindow, true);
    // Stars are measured from the mission's own length, not from the raised maxWave. With 10
    // waves, finishing 15 gives one star, 20 two and 25 three; finishing just the 10 gives none.
    const int base = MissionManager::MaxWaves(index);
    if (TextMesh* s = stayText.Get())
      s->text = Trl::Get(wave > base + 14 ? "tStayAndEarnMoreScore" : "tStayAndEarnMoreStars");
    if (wave > base + 14) {
      Show(star3, true);
      stars = 3;
    } else if (wave > base + 9) {
      Show(star2, true);
      stars = 2;
    } else if (wave > base + 4) {
      Show(star1, true);
      stars = 1;
    }
    // Raised before the short wait, so a button pressed during that half second already counts;
    // either button lowers it.
    fiveWavesQuestion = true;
    co_await WaitForSeconds(0.5f);
    while (fiveWavesQuestion) co_await NextFrame();
    for (const Obj* s : {&star1, &star2, &star3}) Show(*s, false);
    Show(confirmWindow, false);
    // Back at the loop's head the choice shows in the numbers: staying has put maxWave above wave,
    // finishing has left them equal and ends the loop.
    co_await NextFrame();
  }

  // Victory.
  ClearSave();
  PlaySound(sfxSuccesful);
  VictoryAccount(prize);
  BankVictory();
  OfferDoubleReward();
  // Taps during this half second are not looked at, so a press carried over from the question does
  // not skip the result.
  co_await WaitForSeconds(0.5f);
  waitForMouse = true;
  // A tap does not leave while a requested video has not answered: its reward would be lost.
  while (videoPending || !TapAboveBottomFifth(true)) co_await NextFrame();
  waitForMouse = false;
  StartCoroutine(EndGameTask(true));
}

// Pays 1000 in place of the last wave's prize. The flag is tested and lowered first, or a second
// press would add another five waves and pay again.
void WaveManager::ButtonStay() {
  if (!fiveWavesQuestion) return;
  fiveWavesQuestion = false;
  maxWave += 5;
  if (TeamManager* t = team.Get()) t->Restart(1000);
}

// Leaves maxWave unchanged, which is what lets Idle go on to the victory.
void WaveManager::ButtonFinish() { fiveWavesQuestion = false; }

// Started by Idle as it ends, so no wave logic runs beside it. Unlike the victory path it makes no
// call to ClearSave.
Task WaveManager::Failure() {
  Time::SetTimeScale(1);
  if (TeamManager* t = team.Get()) t->OnFailure();
  PlaySound(sfxFailed);
  AdsManager::ShowBanner();
  ShowText("\n\n" + Trl::Get("tMissionFailed"));
  // Any press will do here, including one in the bottom fifth, but only after the half second has
  // passed.
  co_await WaitForSeconds(0.5f);
  while (!AnyPress()) co_await NextFrame();
  // The scene loaded below is "loading", so the real destination has to be stored before that.
  PlayerPrefs::SetString(SaveKeys::sceneToLoad, MenuScene());
  if (TeamManager* t = team.Get())
    t->SendMessage("FadeOut", fadeOut, SendMessageOptions::DontRequireReceiver);
  MusicManager::Play(0);
  co_await WaitForSeconds(0.5f);
  SceneManager::LoadScene("loading");
}

// The way out by abort: without a victory the next scene is the menu, and the question about
// saving is not asked.
void WaveManager::EndGame() { StartCoroutine(EndGameTask(false)); }

Task WaveManager::EndGameTask(bool victory) {
  // The flag is not lowered again here, so a second call, such as an abort during the victory's
  // fade, cannot load the scene twice.
  if (ending) co_return;
  Time::SetTimeScale(1);
  ending = true;
  std::string next = MenuScene();
  // The save question replaces the menu only after a victory with the cloud save off.
  if (victory && !CloudSave_Game::IsCloudEnabled()) next = "saveQuestion";
  PlayerPrefs::SetString(SaveKeys::sceneToLoad, next);
  MusicManager::Play(0);
  SendMessage("FadeOut", fadeOut, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.5f);
  startMission = false;
  SceneManager::LoadScene("loading");
}

// The strings are the names under which fields and messages are registered. Renaming a C++ member
// does not change them, and "sfxSuccesful" has to keep its spelling wherever it is looked up by
// name.
void WaveManager::Describe(TypeBuilder<WaveManager>& t) {
  t.Field("confirmWindow", &WaveManager::confirmWindow)
      .Field("stayText", &WaveManager::stayText)
      .Field("star1", &WaveManager::star1)
      .Field("star2", &WaveManager::star2)
      .Field("star3", &WaveManager::star3)
      .Field("sfxFailed", &WaveManager::sfxFailed)
      .Field("sfxSuccesful", &WaveManager::sfxSuccesful)
      .Field("sfxStart", &WaveManager::sfxStart)
      .Field("maxSpawners", &WaveManager::maxSpawners)
      .Field("text", &WaveManager::text)
      .Field("hintText", &WaveManager::hintText)
      .Field("doubleRewardWnd", &WaveManager::doubleRewardWnd)
      .Field("doubleRewardConfirmWnd", &WaveManager::doubleRewardConfirmWnd)
      .Field("doubleRewardButton", &WaveManager::doubleRewardButton)
      .Field("doubleRewardText", &WaveManager::doubleRewardText)
      .Field("wave", &WaveManager::wave)
      .Field("stars", &WaveManager::stars)
      .Field("rewardDoubled", &WaveManager::rewardDoubled)
      .Field("fiveWavesQuestion", &WaveManager::fiveWavesQuestion)
      .Field("ending", &WaveManager::ending)
      .Message("EndGame", &WaveManager::EndGame)
      .Message("ButtonStay", &WaveManager::ButtonStay)
      .Message("ButtonFinish", &WaveManager::ButtonFinish)
      .Message("OnDoubleRewardByVideoAd", &WaveManager::OnDoubleRewardByVideoAd);
}
