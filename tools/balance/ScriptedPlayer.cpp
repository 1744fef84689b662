#include "tools/balance/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "battle/control/Spot.h"
#include "battle/control/TeamManager.h"
#include "battle/control/WaveManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Gun.h"
#include "battle/units/Soldier.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFigures.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEscort = 18;
// Hand grenades, molotovs and dynamite: the controller's targeting modes 1 to 3.
constexpr int kThrowables = 3;

WaveManager* Waves(const TeamManager* team) {
  GameObject* s = team ? team->scripts.Get() : nullptr;
  return s ? s->GetComponent<WaveManager>() : nullptr;
}

// One line per wave: the walkers' hit points, the cash, and each unit as
// type:level hp/full (a turret as type:T), for finding why a mission is lost.
void PrintWave(const TeamManager* team, int wave, const ScriptedPlayer& p) {
  std::fprintf(stderr, "wave %2d  zombie hp %5d  cash %6d  spent %6d on heals %5d  team", wave,
               MissionManager::GetZombieHP(), team->cash, p.spent, p.healSpent);
  for (size_t i = 0; i < team->member.size(); ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    if (!go) continue;
    if (Soldier* s = go->GetComponent<Soldier>())
      std::fprintf(stderr, " %d:%d %.0f/%.0f", s->type, s->GetLevel(), static_cast<double>(s->HP),
                   static_cast<double>(s->FullHP()));
    else
      std::fprintf(stderr, " %s", go->name.c_str());
  }
  std::fprintf(stderr, "\n");
}

bool ConfirmOpen(const TeamManager* team) {
  GameObject* w = team->confirmWindow.Get();
  return w && w->activeSelf() && !team->confirmAction.empty();
}

// What a soldier's gun deals per second as its recruit window shows it: the mean of the
// damage range over the delay, an area hit counted twice, a melee gun half (it waits for
// the walkers to come to it).
float GunPower(const SetupSoldier& r) {
  Gun g;
  if (!ReadTemplateFigures(r.gun.get(), "Gun", g,
                           {"damage", "accuracy", "delay", "hitRange", "melee"}))
    return 0;
  // A soldier waits 0.2 s after each shot and a frame or more to turn.
  const float delay = std::max(g.delay, 0.25f);
  float power = std::fabs(g.damage) * (g.accuracy > 0.99f ? 1 : (1 + g.accuracy) / 2) / delay;
  if (g.hitRange > 0 || r.missile) power *= 2;
  if (g.melee) power /= 2;
  return power;
}

}  // namespace

bool ScriptedPlayer::Ended() const { return PlayerPrefs::HasKey("sceneToLoad"); }

void ScriptedPlayer::Tap() {
  // The middle of the upper screen: above the bottom fifth, where the centre messages
  // take their taps.
  Input::SetMousePosition(Vector2(static_cast<float>(Screen::width()) / 2,
                                  static_cast<float>(Screen::height()) * 0.6f));
  Input::SetMouseButton(0, true);
  tapFrames = 1;
}

void ScriptedPlayer::Step() {
  if (tapFrames > 0 && --tapFrames == 0) {
    Input::SetMouseButton(0, false);
    return;
  }
  TeamManager* team = TeamManager::instance;
  WaveManager* waves = Waves(team);
  if (!team || !waves) return;
  if (staysLeft < 0) staysLeft = options.extraWaveBlocks;
  if (waves->fiveWavesQuestion) {
    if (Time::time() < nextThink) return;
    nextThink = Time::time() + options.thinkEvery;
    if (staysLeft > 0) {
      --staysLeft;
      waves->ButtonStay();
    } else {
      waves->ButtonFinish();
    }
    return;
  }
  // A centre message waits for a tap (the wave title, the wave result, the victory
  // account), or the mission is lost and its message waits for any press.
  bool lost = waves->text && !waves->text->text.empty() &&
              waves->text->text.find(Trl::Get("tMissionFailed")) != std::string::npos;
  if (waves->waitForMouse || (lost && Time::time() >= nextThink)) {
    if (lost) nextThink = Time::time() + 0.5f;
    Tap();
    return;
  }
  if (team->locked || !team->gameStarted || Time::timeScale() == 0) return;
  if (Time::time() < nextThink) return;
  nextThink = Time::time() + options.thinkEvery;
  Think(team);
}

void ScriptedPlayer::Think(TeamManager* team) {
  const int cashBefore = team->cash;
  Decide(team);
  if (team->cash < cashBefore) spent += cashBefore - team->cash;
}

// Heals come first only for a soldier near death: above 0.8 of its hit points a soldier
// takes double damage, below 0.3 half, so a heal to full is dear protection. An upgrade
// also restores the hit points and is worth more for its price.
void ScriptedPlayer::Decide(TeamManager* team) {
  if (team->IsTutorial() && FollowTutorial(team)) return;
  if (Throw(team)) return;
  if (Airstrike(team)) return;
  if (Heal(team, 0.3f)) return;
  if (UpgradeOne(team)) return;
  if (Recruit(team)) return;
  if (FortifySpot(team)) return;
  Replace(team);
}

// Raises the level of a manned spot, or protects it once that is offered, when the cash
// pays for it twice over.
bool ScriptedPlayer::FortifySpot(TeamManager* team) {
  for (size_t i = 0; i < team->member.size(); ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    GameObject* spotObject = s ? s->spot.Get() : nullptr;
    Spot* spot = spotObject ? spotObject->GetComponent<Spot>() : nullptr;
    if (!spot || s->IsDecoy() || team->GetSoldierOnSpot(spotObject) != go) continue;
    const int prices[] = {team->spotUpgradePrice, team->spotUpgrade2Price, team->spotUpgrade3Price};
    bool raise = spot->upgrade < team->spotUpgradeLevel && spot->CanUpgrade();
    bool protect = !raise && team->spotUpgradeProtect && spot->CanProtect();
    if (!raise && !protect) continue;
    int price = raise ? prices[spot->upgrade] : team->spotUpgradeProtectPrice;
    if (team->Cash() < 2 * price) return false;
    int level = spot->upgrade, guarded = spot->protect;
    team->ProcessSpot(spotObject);
    if (raise && level == 0)
      team->SlotU1();
    else if (raise && level == 1)
      team->SlotU2();
    else if (raise)
      team->SlotU3();
    else
      team->SlotP();
    if (ConfirmOpen(team)) team->ButtonYes();
    if (spot->upgrade == level && spot->protect == guarded) return false;
    ++fortified;
    return true;
  }
  return false;
}

// Heals the most wounded soldier below the share of its hit points, when the cash pays.
// A heal only buys time for the others to fight: with nobody left who can (the escort unit
// alone, whose heals cost nothing), healing would hold the wave open for ever.
bool ScriptedPlayer::Heal(TeamManager* team, float below) {
  bool fighter = false;
  for (size_t i = 0; i < team->member.size() && !fighter; ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    fighter = go && (!s || (!s->IsDecoy() && !s->IsCivil()));
  }
  if (!fighter) return false;
  Soldier* pick = nullptr;
  for (size_t i = 0; i < team->member.size(); ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    if (!s || s->IsDecoy() || s->HP <= 0 || s->HP >= below * s->FullHP()) continue;
    if (!pick || s->HP / s->FullHP() < pick->HP / pick->FullHP()) pick = s;
  }
  if (!pick || team->Cash() < pick->GetHealPrice()) return false;
  team->ActivateMember(pick->gameObject());
  float before = pick->HP;
  const int cashBefore = team->cash;
  team->HealMember();
  if (pick->HP <= before) return false;
  ++healed;
  healSpent += cashBefore - team->cash;
  return true;
}

// The tutorial asks for a unit, its selection, a run to another spot and a second unit.
bool ScriptedPlayer::FollowTutorial(TeamManager* team) {
  int step = team->tutorialStep;
  GameObject* first = nullptr;
  for (size_t i = 0; i < team->member.size() && !first; ++i)
    if (team->aliveMember[i]) first = team->member[i].Get();
  if (step == 5 && first) {
    team->ActivateMember(first);
    return true;
  }
  if (step == 6 && first) {
    auto spots = FreeSpots(team);
    if (spots.empty()) return true;
    if (team->activeMember.Get() != first) team->ActivateMember(first);
    team->ProcessSpot(spots.front());  // select the spot
    team->ProcessSpot(spots.front());  // and again: the soldier runs there
    return true;
  }
  // Until the tutorial asks for the second unit, one is enough.
  return step < 8 && team->memberCount > 0;
}

std::vector<GameObject*> ScriptedPlayer::FreeSpots(const TeamManager* team) const {
  std::vector<GameObject*> out;
  for (GameObject* s : GameObject::FindGameObjectsWithTag("Spot"))
    if (s->activeInHierarchy() && !team->GetSoldierOnSpot(s)) out.push_back(s);
  return out;
}

// The strongest soldier on a recruit button the menu shows that the cash pays for, with
// the dearest soldier on offer; turrets are left out: they need aiming.
int ScriptedPlayer::BestAffordableType(const TeamManager* team, int* dearest) const {
  int best = -1;
  float bestPower = -1;
  *dearest = 0;
  for (size_t t = 0; t < team->setupSoldier.size() && t < team->sbutton.size(); ++t) {
    const SetupSoldier& r = team->setupSoldier[t];
    GameObject* button = team->sbutton[t].Get();
    if (!button || !button->activeSelf()) continue;
    if (r.sentryGun || r.decoy || r.civil || t == kEscort) continue;
    *dearest = std::max(*dearest, r.price);
    if (r.price > team->Cash()) continue;
    float power = GunPower(r);
    if (power <= bestPower) continue;
    best = static_cast<int>(t);
    bestPower = power;
  }
  return best;
}

// Once two soldiers stand, a place on the team is kept for a recruit that costs at least
// the walkers' hit points (or half the dearest soldier on offer): cheap soldiers in every
// place leave nothing for the later waves.
bool ScriptedPlayer::Recruit(TeamManager* team) {
  if (team->TeamCount() >= team->maxTeamSize) return false;
  auto spots = FreeSpots(team);
  if (spots.empty()) return false;
  int dearest = 0;
  int type = BestAffordableType(team, &dearest);
  if (type < 0) return false;
  const int price = team->setupSoldier[static_cast<size_t>(type)].price;
  if (team->TeamCount() >= 2 && price < std::min(dearest / 2, MissionManager::GetZombieHP()))
    return false;
  int before = team->memberCount;
  team->ProcessSpot(spots.front());
  team->SpawnMember(type + 1);
  if (ConfirmOpen(team)) team->ButtonYes();
  if (team->memberCount <= before) return false;
  ++recruited;
  return true;
}

// With no place left and the cheapest soldier at its highest level, sells the soldier
// whose gun is weakest for one at least twice as strong, once the cash pays for the
// newcomer and its first upgrade; not in the last three waves, whose cash is better
// banked.
bool ScriptedPlayer::Replace(TeamManager* team) {
  WaveManager* waves = Waves(team);
  if (!waves || waves->wave + 3 > WaveManager::maxWave) return false;
  if (team->TeamCount() < team->maxTeamSize && !FreeSpots(team).empty()) return false;
  Soldier* weakest = nullptr;
  float weakestPower = 0;
  for (size_t i = 0; i < team->member.size(); ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    if (!s || s->IsDecoy() || s->IsCivil() || s->type == kEscort) continue;
    if (s->GetUpgradePrice() >= 0) return false;  // something to upgrade first
    float power = GunPower(s->setupSoldier);
    if (!weakest || power < weakestPower) {
      weakest = s;
      weakestPower = power;
    }
  }
  if (!weakest || team->SoldiersCount() < 3) return false;
  int dearest = 0;
  int type = BestAffordableType(team, &dearest);
  if (type < 0) return false;
  const SetupSoldier& r = team->setupSoldier[static_cast<size_t>(type)];
  if (GunPower(r) < 2 * weakestPower || team->Cash() < 2 * r.price) return false;
  int before = team->TeamCount();
  team->ActivateMember(weakest->gameObject());
  team->SellMember();
  if (ConfirmOpen(team)) team->ButtonYes();
  if (team->TeamCount() >= before) return false;
  ++replaced;
  return Recruit(team);
}

// Upgrades the lowest-level soldier (the cheapest of them) once what is left pays for
// it; while fewer than four soldiers stand and the team can grow, only when twice the
// price is there.
bool ScriptedPlayer::UpgradeOne(TeamManager* team) {
  Soldier* pick = nullptr;
  for (size_t i = 0; i < team->member.size(); ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    if (!s || s->IsDecoy() || s->IsCivil() || s->GetUpgradePrice() < 0) continue;
    if (!pick || s->level < pick->level ||
        (s->level == pick->level && s->GetUpgradePrice() < pick->GetUpgradePrice()))
      pick = s;
  }
  if (!pick) return false;
  int price = pick->GetUpgradePrice();
  bool canGrow = team->SoldiersCount() < 4 && team->TeamCount() < team->maxTeamSize &&
                 !FreeSpots(team).empty();
  if (team->Cash() < (canGrow ? 2 * price : price)) return false;
  team->ActivateMember(pick->gameObject());
  team->UpgradeMember();
  if (!ConfirmOpen(team)) return false;
  int level = pick->level;
  team->ButtonYes();
  if (pick->level == level) return false;
  ++upgraded;
  return true;
}

// Calls the airstrike, when the button is offered and the cash pays, on a boss or else on
// the walker with the most others within 6 of it (at least 8 together), one strike at a
// time.
bool ScriptedPlayer::Airstrike(TeamManager* team) {
  MonsterScript* registry = MonsterScript::instance;
  GameObject* button = team->airstrikeButton.Get();
  if (!registry || !button || !button->activeInHierarchy()) return false;
  if (Time::time() < nextStrike || team->Cash() < team->airstrikePrice) return false;
  std::vector<Vector3> at;
  std::vector<bool> boss;
  for (const auto& e : registry->enemy)
    if (GameObject* z = e.Get(); z && z->activeInHierarchy()) {
      at.push_back(z->transform()->position());
      boss.push_back(z->name == "b");
    }
  int best = 0;
  Vector3 target;
  for (size_t i = 0; i < at.size(); ++i) {
    int n = 0;
    for (const Vector3& q : at) n += (q - at[i]).magnitude() < 6;
    if (boss[i]) n += 100;  // a boss takes a blast five times over
    if (n > best && team->CheckGrenadeRanges(at[i], true)) {
      best = n;
      target = at[i];
    }
  }
  if (best < 8) return false;
  const int before = team->cash;
  team->StartAirstrike();
  team->CommandGrenade(target);
  if (team->grenade != 0) team->GrenadeOff();
  if (team->cash >= before) return false;
  nextStrike = Time::time() + 8;
  ++strikes;
  return true;
}

// A soldier with something to throw throws it at the nearest walker in its reach.
bool ScriptedPlayer::Throw(TeamManager* team) {
  MonsterScript* registry = MonsterScript::instance;
  if (!registry || registry->AliveZombieNum() == 0) return false;
  for (size_t i = 0; i < team->member.size(); ++i) {
    GameObject* go = team->aliveMember[i] ? team->member[i].Get() : nullptr;
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    if (!s) continue;
    for (int k = 0; k < kThrowables; ++k) {
      if (s->grenades[static_cast<size_t>(k)] <= 0) continue;
      GameObject* z =
          registry->GetNearestMonsterGround(go->transform()->position(), team->gRangeMax);
      if (!z) break;
      Vector3 at = z->transform()->position();
      if ((at - go->transform()->position()).magnitude() < 4) break;  // too close to throw
      int left = s->grenades[static_cast<size_t>(k)];
      team->ActivateMember(go);
      team->GrenadeOn(k + 1);
      team->CommandGrenade(at);
      if (s->grenades[static_cast<size_t>(k)] < left) {
        ++thrown;
        return true;
      }
      break;
    }
  }
  return false;
}

MissionResult PlayMission(int mode, int index, float limitSeconds,
                          ScriptedPlayer::Options options) {
  MissionResult r;
  MissionManager::difficulty = mode;
  MissionManager::mIndex = index;
  MissionManager::mIndexD = index + 1000 * mode;
  const std::string k = std::to_string(MissionManager::mIndexD);
  const int cashBefore = SaveWrapper::GetInt("Cash");
  const int bestBefore = SaveWrapper::GetInt("WaveMax" + k);
  // Started anew, as the map does when the player does not resume.
  SaveWrapper::DeleteKey("SaveMission" + k);
  PlayerPrefs::DeleteKey("sceneToLoad");
  if (Screen::width() <= 0) Screen::SetSize(1280, 720);
  auto wall0 = std::chrono::steady_clock::now();
  SceneManager::LoadScene("mission" + std::to_string(index + 1));
  const double t0 = Time::timeAsDouble();
  const long f0 = Time::frameCount();
  ScriptedPlayer player(options);
  WaveManager* waves = nullptr;
  while (Time::timeAsDouble() - t0 < limitSeconds) {
    player.Step();
    World::Frame(kFrame);
    if (!waves) waves = Waves(TeamManager::instance);
    if (waves) {
      if (options.verbose && waves->wave != r.wave)
        PrintWave(TeamManager::instance, waves->wave, player);
      r.wave = waves->wave;
      r.maxWave = WaveManager::maxWave;
    }
    if (player.Ended()) break;
  }
  Input::SetMouseButton(0, false);
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  r.gameSeconds = static_cast<float>(Time::timeAsDouble() - t0);
  r.frames = Time::frameCount() - f0;
  r.banked = SaveWrapper::GetInt("Cash") - cashBefore;
  r.won = player.Ended() && SaveWrapper::GetInt("WaveMax" + k) >= r.maxWave &&
          SaveWrapper::GetInt("WaveMax" + k) >= bestBefore && r.banked > 0;
  r.failed = player.Ended() && !r.won;
  r.recruited = player.recruited;
  r.upgraded = player.upgraded;
  r.thrown = player.thrown;
  r.healed = player.healed;
  return r;
}
