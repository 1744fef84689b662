#pragma once
// A simple player for whole missions played headless, through the controller's own
// buttons: it taps through the wave titles and results, recruits the best unit it can
// afford on a free spot, heals the wounded, upgrades its units and their spots when it is
// rich, throws what its soldiers carry when walkers come close, follows the first
// mission's tutorial and finishes at the stay question. The balance tool and the
// whole-mission tests play with it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class TeamManager;
class WaveManager;

struct MissionResult {
  bool won = false;
  bool failed = false;
  int wave = 0;     // the wave being played when the mission ended
  int maxWave = 0;  // the mission's last wave
  int banked = 0;   // what the mission added to the banked cash
  int recruited = 0;
  int upgraded = 0;
  int thrown = 0;
  int healed = 0;
  float gameSeconds = 0;  // game time simulated
  long frames = 0;
  double wallSeconds = 0;
};

class ScriptedPlayer {
 public:
  struct Options {
    float thinkEvery = 0.25f;  // game seconds between two decisions
    int extraWaveBlocks = 0;   // times it answers the stay question with "stay"
    bool verbose = false;      // prints the team at the start of each wave, to stderr
  };
  ScriptedPlayer() = default;
  explicit ScriptedPlayer(Options o) : options(o) {}

  // Plays one frame's part; call it before each frame of the battle.
  void Step();
  // Whether the mission has ended (the ending chose the scene to load).
  bool Ended() const;

  int recruited = 0;
  int upgraded = 0;
  int thrown = 0;
  int healed = 0;
  int fortified = 0;
  int replaced = 0;
  int strikes = 0;
  int spent = 0;  // cash spent on anything, and on heals alone
  int healSpent = 0;

 private:
  void Think(TeamManager* team);
  void Decide(TeamManager* team);
  bool FollowTutorial(TeamManager* team);
  bool Recruit(TeamManager* team);
  bool UpgradeOne(TeamManager* team);
  bool Heal(TeamManager* team, float below);
  bool FortifySpot(TeamManager* team);
  bool Replace(TeamManager* team);
  bool Throw(TeamManager* team);
  bool Airstrike(TeamManager* team);
  int BestAffordableType(const TeamManager* team, int* dearest) const;
  std::vector<engine::GameObject*> FreeSpots(const TeamManager* team) const;
  void Tap();

  Options options;
  float nextThink = 0;
  int tapFrames = 0;  // >0 while a tap is held down
  int staysLeft = -1;
  float nextStrike = 0;  // game time the next airstrike may be called
};

// Plays the battle scene of mission `index` (0-47) in mode `mode` on the game store that
// is open, from its loading until its ending chose the next scene or `limitSeconds` of
// game time went by. The caller has registered the battle's types and opened the store.
MissionResult PlayMission(int mode, int index, float limitSeconds = 7200,
                          ScriptedPlayer::Options options = {});
