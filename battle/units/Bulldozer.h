#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class NavMeshObstacle;
}
class MonsterScript;
class SetupText;

// The bulldozer: a vehicle of the battle scene (tagged "Bulldozer") that, once bought,
// shuttles between where it stands and its end marker, crushing the walkers in front of
// its blade (or behind it when reversing). A tap parks it, and a parked bulldozer cuts
// its footprint out of the navigation mesh so walkers go round it; the next tap drives it
// on the other way. It is no roster member: enemies never attack it.
class Bulldozer : public engine::Component {
 public:
  // 0 parked at the start side, 1 driving forward, 2 parked at the far side or on the way,
  // 3 driving back.
  int state = 0;
  float speed = 3.45f;
  engine::Ref<engine::GameObject> endPoint;  // marker of the far point, hidden at start
  std::vector<engine::Ref<engine::GameObject>> wheel;
  engine::Ref<engine::GameObject> frontDestroyer;
  engine::Ref<engine::GameObject> rearDestroyer;
  float destroyRange = 3;
  bool isActivated = false;
  engine::Ref<SetupText> priceText;
  std::vector<engine::Ref<engine::NavMeshObstacle>> navO;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  engine::Vector3 vSpeed;
  engine::Ref<MonsterScript> monsterScript;
  bool ready = false;
  float time = 0;  // game time of the next crush
  // Squared distance to the point driven to, at the last frame; 1000000 after a change.
  float lastDist = resetDist;
  static inline float maxDist = 0;  // not read

  static constexpr float resetDist = 1000000;
  static constexpr float crushDamage = 100000;
  static constexpr float crushEvery = 0.1f;  // seconds
  static constexpr float wheelSpeed = 120;   // degrees per second

  void ActivateBulldozer();
  void Go();
  bool IsMoving() const { return state == 1 || state == 3; }

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Bulldozer>& t);

 private:
  // The next state in the cycle; the obstacles carve while it stands.
  void NextState();
  // Drives toward `to`; true when it arrived or has begun to move away from it.
  bool Drive(engine::Vector3 velocity, engine::Vector3 to, float dt);
};
