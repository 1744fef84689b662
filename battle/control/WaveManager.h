#pragma once
// The wave controller of a battle scene, on the object the battle controller knows as
// `scripts`: it finds the spawn areas, runs the wave loop (wave title and hint, filling
// the spawn areas, the once-a-second count of what is left, wave prizes, the question
// whether to stay for five more waves, stars), writes the resume marker at each wave
// start, and ends the mission in victory (the account, banking, best wave, the
// double-reward offer), failure or abort, each time through the loading scene.
// The loop and the endings are in WaveManager.cpp, the victory account and the double
// reward in WaveManager_Victory.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class TextMesh;
}  // namespace engine
class MonsterScript;
class Spawner;
class TeamManager;
enum class eVideoRewardType;

class WaveManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Obj = engine::Ref<engine::GameObject>;
  using Text = engine::Ref<engine::TextMesh>;

  // The running mission's last wave; raised by 5 for every accepted block of extra waves.
  static inline int maxWave = 10;
  // Set by the mission map when it starts a mission, cleared by the abort and victory
  // endings; the loading scene shows no full-screen ad while it is set.
  static inline bool startMission = false;

  Obj confirmWindow;  // the stay question
  Text stayText;
  Obj star1, star2, star3;
  Clip sfxFailed;
  Clip sfxSuccesful;
  std::vector<Clip> sfxStart;  // one plays when a wave's enemies start
  // The spawn areas "Spawners/spawner" + 1 to maxSpawners; an area the scene lacks is an
  // empty entry, skipped wherever amounts are written or summed.
  std::vector<engine::Ref<Spawner>> spawner;
  int maxSpawners = 10;
  Text text;      // centre message: wave title, wave result, victory account, failure
  Text hintText;  // enemy hit points and a hint under the wave title
  Obj doubleRewardWnd;
  Obj doubleRewardConfirmWnd;
  Obj doubleRewardButton;
  Text doubleRewardText;
  int wave = 0;  // waves begun; during wave n it is n
  engine::Ref<MonsterScript> monsterScript;
  engine::Ref<TeamManager> team;
  bool waitForMouse = false;
  int index = 0;   // mission 0-47
  int indexD = 0;  // mission key
  int stars = 0;
  bool rewardDoubled = false;
  int textLengthWithoutTotal = 0;
  engine::Ref<engine::AudioSource> audioSrc;
  bool fiveWavesQuestion = false;
  bool ending = false;
  // A rewarded video was asked for and has not answered yet: the victory exit waits.
  bool videoPending = false;

  static constexpr int maxZombiesPerArea = 15;
  static constexpr int escortType = 18;

  // The snapshot marker and wave count.
  void Load();
  void Save();
  void ClearSave();
  void FillSpawners();
  int CountRemaining() const;
  // A wave's prize for clearing wave w.
  static int WavePrize(int w);

  void EndGame();
  void ButtonStay();
  void ButtonFinish();
  void OnDoubleRewardByVideoAd();
  void CallbackVideoRewardFinished(bool completed, eVideoRewardType type, int param1, int param2);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<WaveManager>& t);

 private:
  engine::Task Idle();
  engine::Task Failure();
  engine::Task EndGameTask(bool victory);
  engine::Task DoubleRewardPayout();
  // The victory account in `text`; pays the bonuses, the extra waves and the floor.
  void VictoryAccount(int prize);
  void BankVictory();
  void OfferDoubleReward();
  // Whether the mission can no longer be held: no living soldier, or in the escort mode
  // the escort unit is gone (it can never be bought again).
  bool Lost() const;
  bool EscortLost() const;
  // A press made this frame above the bottom fifth of the screen; `takeForUi` also marks
  // it as taken by the UI for this frame.
  static bool TapAboveBottomFifth(bool takeForUi);
  static bool AnyPress();
  void ShowText(const std::string& s);
  void PlaySound(const Clip& c);
  std::string MenuScene() const;
};
