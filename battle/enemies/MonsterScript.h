#pragma once
#include <memory>
#include <vector>

#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/HitVector.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

// The enemy registry, on the battle scene's object "Team" beside the battle controller.
// It keeps the live enemies in three lists, answers the caps the spawn areas respect and
// the target queries of the units, and carries out every area effect by sending the
// enemies in reach their battle message.
//
// Lists keep registration order, except that a removal moves the last entry into the
// freed slot. An entry whose object was destroyed or deactivated without unregistering
// stays in its list (and in `AliveZombieNum`); every query and effect skips it. Ranges
// are radii in world units over full 3D distances, compared squared and strictly.
class MonsterScript : public engine::Component {
 public:
  static constexpr int maxMonsters = 35;
  static constexpr int maxBirds = 3;

  std::vector<engine::Ref<engine::GameObject>> enemy;  // walkers and bosses
  std::vector<engine::Ref<engine::GameObject>> bird;
  std::vector<engine::Ref<engine::GameObject>> dog;  // dogs and monsters share it and its cap
  int dogMax = 0;
  int teslaHits = 3;  // further walkers a tesla strike chains to: 2 to 5 after start
  float teslaRangePlus = 0;

  // The registry of the running battle, set at start and cleared with it.
  static inline MonsterScript* instance = nullptr;

  // Caps asked by the spawn areas before a release; the lists themselves are unbounded.
  bool CanAddMonster() const;
  bool CanAddBird() const;
  bool CanAddDog() const;
  void AddMonster(engine::GameObject* m) { enemy.emplace_back(m); }
  void AddBird(engine::GameObject* m) { bird.emplace_back(m); }
  void AddDog(engine::GameObject* m) { dog.emplace_back(m); }
  void Remove(engine::GameObject* go) { RemoveFrom(enemy, go); }
  void RemoveBird(engine::GameObject* go) { RemoveFrom(bird, go); }
  void RemoveDog(engine::GameObject* go) { RemoveFrom(dog, go); }
  int AliveZombieNum() const { return static_cast<int>(enemy.size()); }

  // Target queries. First means the first match in list order; nearest keeps the earlier
  // of two enemies at the same distance. Birds come back only where named.
  engine::GameObject* GetMonsterTower(engine::Vector3 pos, float range) const;
  engine::GameObject* GetZombieInRange(engine::Vector3 pos, float range) const;
  engine::GameObject* GetMonsterSentryGun(engine::Vector3 pos, float range) const;  // no crawlers
  engine::GameObject* GetNearestMonsterTower(engine::Vector3 pos, float range) const;
  engine::GameObject* GetNearestMonsterGround(engine::Vector3 pos, float range) const;
  engine::GameObject* GetNearestMonster(engine::Vector3 pos, float range) const;
  engine::GameObject* GetNearestBirdOrMonster(engine::Vector3 pos, float range) const;
  engine::GameObject* GetNearestBoss(engine::Vector3 pos, float range) const;
  engine::GameObject* GetNearestMonsterForFreezer(engine::Vector3 pos, float range) const;
  // First walker or dog strictly between hitRange and shootRange.
  engine::GameObject* FindTargetForBazooka(engine::Vector3 pos, float shootRange,
                                           float hitRange) const;
  engine::GameObject* GetMonsterInCone(engine::Vector3 pos, engine::Vector3 dir, float mDot,
                                       float range) const;
  // First walker in the strip 0.8 wide to each side of the line of fire.
  engine::GameObject* GetMonsterInFrontDist(engine::Vector3 pos, engine::Vector3 dir, float range,
                                            bool crawlers) const;
  // `num` slots holding the first walkers in reach (not `except`); the rest stay empty.
  std::vector<engine::GameObject*> Get_n_Monsters(engine::Vector3 pos, float range, int num,
                                                  const engine::GameObject* except) const;

  // Area effects: one battle message to every enemy in reach, walkers first, then dogs,
  // then birds. A receiver that dies and unregisters during its message moves the last
  // entry into its slot; the loop visits that slot again, so nobody is skipped or hit twice.
  void HitMonster(engine::Vector3 pos, float range, HitVector damage);
  void HitMonsterInFrontDist(engine::Vector3 pos, engine::Vector3 dir, float range, float damage);
  void SetFireMonsterInFrontDist(engine::Vector3 pos, engine::Vector3 dir, float range,
                                 float damage);
  void SetFireMonster(engine::Vector3 pos, float range, float damage);
  void FreezeMonster(engine::Vector3 pos, float range, float fTime);
  void FeedMonster(engine::Vector3 pos, float range, float feedTime);
  void AcidMonster(engine::Vector3 pos, float range);
  void HitMonsterByBulldozer(engine::Vector3 pos, float range, float damage);
  // Tesla: strikes `target` (any enemy), then chains to up to `teslaHits` walkers near it.
  void ElectroChain(engine::Vector3 startPos, engine::GameObject* target, float range,
                    const std::shared_ptr<engine::Template>& bolt, float damage);
  // The bolt of one chain link, removed after 0.4 s.
  void CreateElectro(engine::Vector3 startPos, engine::Vector3 endPos,
                     const std::shared_ptr<engine::Template>& bolt);
  void StartTesla();

  // The corridor and cone rules, shared with the sentry gun's aiming.
  static bool InCorridor(engine::Vector3 d, engine::Vector3 dir, float range);
  static bool InCone(engine::Vector3 d, engine::Vector3 dir, float mDot);

  void Start() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<MonsterScript>& t);

 private:
  using List = std::vector<engine::Ref<engine::GameObject>>;
  static void RemoveFrom(List& list, engine::GameObject* go);
  template <class InReach>
  static void SendToEach(List& list, InReach&& inReach, const BattleMessage& m,
                         const engine::Value& arg);
};
