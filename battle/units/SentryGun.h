#pragma once
// The turret unit: placed instead of a soldier for a unit type whose record is a sentry
// gun. Its data, set-up messages, prices, damage and stats are in SentryGun.cpp; its
// aiming, target searches and shots in SentryGunBehaviour.cpp.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}
class Gun;
class MonsterScript;
class SoldierMenu;
class TeamManager;

class SentryGun : public engine::Component {
 public:
  std::string myName = "tSentryGun";
  int autoAimPrice = 1000;
  engine::Ref<engine::GameObject> barrel;  // the turning part; source of every shot
  engine::Ref<engine::GameObject> targ;    // not read
  engine::Ref<Gun> gun;
  engine::Ref<engine::GameObject> spot;
  bool flamethrower = false;
  bool tesla = false;
  bool freezer = false;
  bool laser = false;
  engine::Ref<engine::GameObject> range;  // range circle
  engine::Ref<engine::TextMesh> soldierText;
  engine::Ref<engine::TextMesh> soldierTextData;
  engine::Ref<SoldierMenu> soldierMenu;
  engine::Ref<TeamManager> team;
  engine::Ref<MonsterScript> monsterScript;
  engine::Vector3 dir;  // horizontal unit direction the barrel turns to
  bool move = false;
  bool busy = false;
  bool init = false;
  int addUpgrade = 0;  // the spot's level 0-3
  engine::Vector3 vtarget;
  bool piercing = false;
  int price = 300;
  bool autoAim = false;
  float rSpeed = 90;  // degrees per second
  float damageMul = 1;
  int type = 1;
  int freezeRange = 0;
  float maxFreezeTime = 0;

  // Messages.
  void SetSoldierText(engine::GameObject* text);
  void SetSoldierTextData(engine::GameObject* text);
  void SetSoldierMenu(engine::GameObject* menu);
  void Select(bool v);
  void SetSpot(engine::GameObject* s);
  void SetAngle(float a);
  void SetGunType(int t) { type = t; }
  void SetPrice(int p) { price = p; }
  void Sell() {}
  void UpdateInfo() {}
  void GrenadeRange(bool) {}

  // An aim request: true when the barrel starts turning (the second tap near the first).
  bool SetTarget(engine::Vector3 p);
  float GetAngle() const;
  bool GetUpgrade() const { return autoAim; }
  int GetGunType() const { return type; }
  int GetUpgradePrice() const;
  void Upgrade();
  int GetSellPrice() const;
  bool ShowRotateText() const;
  float GetDamage() const;
  int GetFreezeTime();
  void PrintStats();

  void Awake() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<SentryGun>& t);

 private:
  bool TurnsBarrel() const { return !tesla && !laser; }
  // Turns the barrel toward `dir` in steps of at most 0.06 s; the barrel's side
  // component b of the aim direction after the last step.
  float Turn(float dt);
  engine::GameObject* FindTarget() const;
  void ShootAt(engine::GameObject* target);
  engine::Task Shot(engine::Ref<engine::GameObject> target);
  engine::Task Pause();
};
