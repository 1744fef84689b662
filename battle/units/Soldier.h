#pragma once
// One infantry unit of the player's force on a placement spot. Its numbers (levels, hit
// points, damage, prices, the hit rules, stocks) are in Soldier.cpp; what it does over
// time (targets, shots, reloads, runs, throws, refills, regeneration, sounds) in
// SoldierBehaviour.cpp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/SetupClass.h"
#include "battle/units/SetupSoldier.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Template;
class TextMesh;
}  // namespace engine

class Gun;
class MonsterScript;
class SoldierInfo;
class SoldierMenu;
class TeamManager;

class Soldier : public engine::Component {
 public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_RELOAD = 2;
  static constexpr int STATE_RUN = 3;
  static constexpr int STATE_SHOOT = 5;
  static constexpr int STATE_DEAD = 6;
  static constexpr int stockCount = 5;  // hand grenades, molotovs, dynamite, acid, freeze

  // Height above which a soldier stands elevated; taken from the scene's ground once per
  // program run.
  static inline float platformHeigth = 0.55f;
  static inline bool platformHeigthFixed = false;

  std::vector<std::shared_ptr<engine::AudioClip>> sfx;  // pain sounds
  std::shared_ptr<engine::AudioClip> reloadSFX;
  float accuracy = 0;  // not read
  float HP = 100;
  float speed = 3;
  std::array<int, stockCount> grenades{};
  std::shared_ptr<engine::Template> grenadePrefab;
  std::shared_ptr<engine::Template> molotovPrefab;
  std::shared_ptr<engine::Template> dynamitePrefab;
  std::shared_ptr<engine::Template> grenadeAcidPrefab;
  std::shared_ptr<engine::Template> grenadeFreezePrefab;
  engine::Ref<engine::GameObject> grenadeRange;  // throw-range circle
  engine::Ref<engine::GameObject> selection;     // selection ring, scaled to the range
  engine::Ref<engine::GameObject> spot;
  std::string animIdle = "QS-soldierIdle-Shotgun";
  std::string animAim = "QS-soldierAim-Pistol";
  std::string animFire = "QS-soldierFire-Pistol";
  std::string animDie = "QS-soldierDie";
  std::string animRun = "QS-soldierSprint";
  std::string animReload = "QS-soldierReload-Pistol";
  engine::Ref<SoldierInfo> info;
  bool protect = false;  // the spot is protected
  engine::Ref<engine::AudioSource> audioSrc;
  float maxHP = 100;  // template hit points with the hit-point upgrade
  std::array<int, stockCount> maxGrenades{};
  SetupClass setup;
  ::SetupSoldier setupSoldier;
  int type = 0;
  int maxLevel = 1;
  int level = 0;
  float regenerate = 0;  // % of full hit points per second
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<Gun> gun;
  engine::Ref<TeamManager> team;
  engine::Ref<MonsterScript> monsterScript;
  engine::Vector3 target{5, 0, 5};
  int state = STATE_IDLE;
  float time = 1;  // game time of the next target search
  engine::Ref<engine::Animation> anim;
  bool isAlive = true;
  engine::Ref<SoldierMenu> soldierMenu;
  engine::Ref<engine::TextMesh> soldierText;
  engine::Ref<engine::TextMesh> soldierTextData;
  int price = 100;
  int addUpgrade = 0;  // the spot's level 0-3
  std::string myName;
  float M16grenadeMul = 0;
  int freezeRange = 0;
  bool dontPlay = false;  // a pain or reload sound is playing
  engine::Ref<engine::GameObject> pTarget;
  float resetPosTime = 0;
  int shootsCount = 0;
  float maxFreezeTime = 0;

  // Set-up by the controller after the copy of the soldier template is placed.
  void SetupSoldier(int t, int ilevel, const ::SetupSoldier& setupSol);

  // Messages.
  void SetSoldierMenu(engine::GameObject* menu);
  void SetSoldierText(engine::GameObject* text);
  void SetSoldierTextData(engine::GameObject* text);
  void Select(bool v);
  void SetSpot(engine::GameObject* s);
  void PrintStats();
  void UpdateInfo();
  void GrenadeRange(bool v);
  void SetTarget(engine::Vector3 t);
  void ThrowGrenade(engine::Vector3 t) { Throw(0, t); }
  void ThrowMolotov(engine::Vector3 t) { Throw(1, t); }
  void ThrowDynamite(engine::Vector3 t) { Throw(2, t); }
  void ThrowAcidGrenade(engine::Vector3 t) { Throw(3, t); }
  void ThrowFreezeGrenade(engine::Vector3 t) { Throw(4, t); }
  void Sell();
  // x, y, z: where the hit comes from; w: the damage, negative for blasts and throws.
  void Hit(engine::Vector4 v);

  void Upgrade();
  void Heal();
  bool NeedHeal() const;
  void Restart();
  void FoundBox();
  void Die();

  int GetSellPrice() const;
  int GetUpgradePrice() const;
  int GetUpgradePriceMul() const;
  int GetUpgradeFullPrice() const;
  int GetHealPrice() const;
  int GetLevel() const;  // bought level + spot level + rank commander
  float FullHP() const { return maxHP * GetHPMul(); }
  float GetHPMul() const { return GetHPMul(level); }
  float GetRatioMul() const { return GetRatioMul(level); }
  float GetDamageMul() const { return GetDamageMul(GetLevel()); }
  static float GetHPMul(int l);
  static float GetRatioMul(int l);
  static float GetDamageMul(int l);
  int GetMinDamage() const;
  int GetMaxDamage() const;
  float GetRange() const;
  int GetFreezeTime();
  bool IsDecoy() const { return setupSoldier.decoy; }
  bool IsCivil() const { return setupSoldier.civil; }
  bool IsAlive() const { return isAlive; }
  int GetSoldierType() const { return type; }
  engine::NavMeshAgent* GetAgent() const;

  // Behaviour.
  engine::Task Shoot(engine::Ref<engine::GameObject> t);
  engine::Task Reload();
  engine::Task Regenerate();
  engine::Task CheckRewardBox();
  engine::Task PlayAudio();
  engine::Task PlayAudioReload();
  engine::Task Sink();
  void Move();
  void MoveBy(engine::Vector3 t);
  void Stop();

  void Awake() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Soldier>& t);

 private:
  void Throw(int stock, engine::Vector3 t);
  bool Elevated() const;
  // The selection ring is shown.
  bool Selected() const;
  // Navigation agent and animation player at creation; the agent leaves at death.
  void SetUpMotion();
  void StopMotion();
  void PlayIdle(float clipSpeed);
  // Searches a target in range by the soldier's kind.
  engine::GameObject* FindTarget() const;
  void FireAt(engine::GameObject* t);
  void RefreshMenu();
  void CrossFade(const std::string& clip, float seconds);
};
