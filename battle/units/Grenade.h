#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}
class MonsterScript;

// A thrown projectile that flies on an arc to its target point and bursts there: hand
// grenades, molotovs, dynamite, acid and freeze grenades, airstrike bombs and the meat
// that enemy throwers hurl at soldiers.
class Grenade : public engine::Component {
 public:
  // Damage kinds of `upgradeable`.
  static constexpr int kindHandGrenade = 1;
  static constexpr int kindDynamite = 2;
  static constexpr int kindMolotov = 3;
  static constexpr int kindAirstrike = 5;

  float damage = 100;  // blast damage, or freeze seconds for a freeze kind
  float damageRange = 10;
  float speed = 7;
  std::shared_ptr<engine::Template> explPrefab;
  std::shared_ptr<engine::Template> sfxPrefab;
  int upgradeable = 0;   // damage kind for GetDamage
  float explOffset = 0;  // height of the burst effect (plus 0.2)
  bool setFire = false;
  bool setFreeze = false;
  int rotate = 0;  // spin in degrees per second about x; 0 or less: faces the target
  bool fly = false;
  engine::Vector3 endPos;
  engine::Vector3 startPos;
  engine::Vector3 velocity;
  float time = 0;
  float flyTime = 0;
  float height = 0;
  engine::Ref<MonsterScript> monsterScript;
  int level = 0;
  engine::Ref<engine::GameObject> targetGO;

  static int GetDamage(int kind);
  static int GetDamage(int kind, int level);

  void SetTarget(engine::Vector3 p);
  void SetTargetGO(engine::GameObject* o);
  void SetLevel(int n);
  void SetDamage(float d) { damage = d; }
  // The argument is the registry's object ("Team").
  void SetMonsterScript(engine::GameObject* registry);
  void Bum();

  void Awake() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Grenade>& t);
};
