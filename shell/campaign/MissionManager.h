#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/TextMesh.h"
#include "shell/campaign/MissionTables.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
class ButtonManager;

// The campaign model: the current mode and mission, the fixed per-mission tables and the
// formulas from which the battle takes its waves, enemies, hit points, cash rules and
// camera limits, and from which the menus take finished missions, scores and stars.
// The static part lives for the process and needs no scene (MissionManager.cpp); the same
// class is the mission map's component: its buttons, the briefing and the hand-over to
// the battle (MissionManager_Map.cpp).
//
// The mission key k = 1000 x mode + mission index is the suffix of every per-mission key
// of the game store. Every table read is range-checked: an index outside 0-47 reads as 0,
// since keys and indices can arrive from a downloaded or imported progress text.
class MissionManager : public engine::Component {
 public:
  static constexpr int modesNum = 5;

  // Campaign state handed between the menus and the battle.
  static inline int difficulty = 0;  // mode 0-4
  static inline int mIndex = 12;     // mission 0-47
  static inline int mIndexD = 12;    // mission key of mIndex in the current mode
  static inline int wave = 0;        // waves completed in the running battle
  // Lower bound of the table hit points; raised by the mission map to the table hit points
  // of every mission finished in the mode.
  static inline int baseZombieHP = 50;

  // The battle's wave controller points this at its last-wave number so LastWave() can read
  // it; without a battle nothing is the last wave.
  static inline int (*maxWaveReader)() = nullptr;
  // Tells the battle that a mission is being started (its wave controller's flag, which
  // the loading scene's ad decision reads). The battle sets it when it registers its
  // types; unset, nothing is told.
  static inline std::function<void()> markMissionStarting;

  static constexpr const MissionTables::PerMission& mWaves = MissionTables::mWaves;
  static constexpr const MissionTables::PerMission& mBossWave = MissionTables::mBossWave;
  static constexpr const MissionTables::PerMission& mBossWave2 = MissionTables::mBossWave2;
  static constexpr const MissionTables::PerMission& mStartSpawner = MissionTables::mStartSpawner;
  static constexpr const MissionTables::PerMission& mZombieNum = MissionTables::mZombieNum;
  static constexpr const MissionTables::PerMission& mZombieDogNum = MissionTables::mZombieDogNum;
  static constexpr const MissionTables::PerMission& mZombieHP = MissionTables::mZombieHP;
  static constexpr const MissionTables::PerMission& mEnemyType = MissionTables::mEnemyType;
  static constexpr const MissionTables::PerMission& mEnemyTypeMin = MissionTables::mEnemyTypeMin;
  static constexpr const MissionTables::PerMission& mPrevious = MissionTables::mPrevious;
  static constexpr const MissionTables::PerMission& copyClamp = MissionTables::copyClamp;

  // Translation keys of the mode names, by mode.
  std::array<std::string, modesNum> modeName = {"tModeRegular", "tModeNightmare", "tModeChallenge",
                                                "tMode3", "tMode4"};

  // The map's scene fields.
  engine::Ref<engine::TextMesh> dText;  // the mode summary
  // By mode: the mission button (with the children "TextM", whose colour the summary
  // takes, and "Challenge") and the arrow between a mission and its prerequisite.
  std::vector<std::shared_ptr<engine::Template>> buttonTemplates;
  std::vector<std::shared_ptr<engine::Template>> arrowTemplates;
  engine::Ref<ButtonManager> buttonM;             // makes the mission buttons
  engine::Ref<engine::GameObject> dialogGO;       // the briefing (a toolkit dialog)
  engine::Ref<engine::GameObject> hideGO;         // hidden when the briefing opens (optional)
  engine::Ref<engine::GameObject> resetScrollGO;  // told "ResetScroll" then (optional)
  std::shared_ptr<engine::Template> star1, star2, star3;
  int mNum = 0;  // mission buttons made

  static bool IsMissionIndex(int i) { return i >= 0 && i < MissionTables::missionCount; }
  static bool IsMode(int d) { return d >= 0 && d < modesNum; }
  static int MissionKey(int mode, int i) { return 1000 * mode + i; }

  static int GetMissionsNum() { return MissionTables::missionCount; }
  // Missions shown on the map of mode dif (challenge missions are hidden in modes 2 and 4).
  static int GetMissionsNum(int dif);
  static bool IsChallenge(int i);

  // Base wave count of mission i in the current mode; 0 for an unknown mission.
  static int MaxWaves(int i);
  static bool LastWave();
  static int GetZombieNum(int i);
  static int GetZombieDogsNum() { return GetZombieDogsNum(mIndex); }
  static int GetZombieDogsNum(int i);
  static int GetBirdsNum(int i);
  static bool OneEnemyType();
  static int GetEnemyType();
  static int GetEnemyMinType();
  static int GetZombieHP();
  static int GetZombieHP(int w);
  static float GetZombieDamage();
  static int GetBossNum(int a);
  static int GetMissionSoldier();
  static int StartCash(int c);
  static bool NoBonus();
  static int GetZombieCashMul();
  static void ClampCamera(engine::Transform* t, float zoom);
  // Camera area of the current mission (index into the area tables).
  static int CameraArea();

  static int GetFinishedMissionsNum(int dif);
  static int GetTotalScore(int dif);
  static int GetStarsNum(int dif);
  // 0-3 stars of mission key k for the best wave `wave`; 0 for a key of no known mission.
  static int GetStars(int k, int wave);

  // Prerequisites in the current mode. Static so the menus can ask without a map object.
  static bool HasPrev(int i);
  static int GetPrevIndex(int i);
  static bool IsPrevFinished(int i);
  // No prerequisite, or the prerequisite finished in the current mode.
  static bool IsPlayable(int i);

  // The map: buttons of the current mode with their captions, stars and arrows.
  void Init();
  // Enables exactly the playable missions.
  void UpdateButtons();
  // Selects mission i and opens its briefing.
  engine::Task StartDialogM(int i);
  std::string PrepareDataText();
  int CalcZombieAmount();
  // Drops the saved run of the selected mission, then hands it over.
  void StartNewMission();
  // Hands the selected mission to the battle through the loading scene.
  engine::Task StartMission();

  // Back to the values of a fresh process, for tests.
  static void ResetForTests();
  static void Describe(engine::TypeBuilder<MissionManager>& t);

 private:
  static int MaxWavesIn(int mode, int i);
  static int At(const MissionTables::PerMission& table, int i) {
    return IsMissionIndex(i) ? table[static_cast<size_t>(i)] : 0;
  }
};
