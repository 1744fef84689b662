#pragma once
#include <memory>
#include <string>

#include "battle/enemies/ChasingEnemy.h"

// The dog: a fast enemy of random size that runs at the nearest soldier and bites it, at
// most once a second. It pays no bounty. Frozen it is named "f", thawed "aaa".
class ZombieDogBehaviour : public ChasingEnemy {
 public:
  std::string animIdle = "idle_01";
  std::string animRun = "run_fast";
  std::string animAttack = "attack_01";
  std::string animDeath = "death_01";
  std::string animEat = "eat";
  std::string animHit = "hit_01";
  std::shared_ptr<engine::Template> iceBlood, ice_expl, realBlood;
  bool frozen = false;
  float freezeTime = 0;  // game time at which the freeze ends

  void Hit(HitVector damage);
  void HitAcid();
  engine::Task HitFreeze(float fTime);
  engine::Task SetFire(float dam);

  ZombieDogBehaviour() { maxHP = 200; }
  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<ZombieDogBehaviour>& t);

 protected:
  // A change cross-fades the state's clip; the same state again does nothing.
  void SetState(int s) override { SetState(s, false); }
  void Die() override;
  void GiveUp() override { Die(); }

 private:
  engine::Task StartUp();
  void SetState(int s, bool force);
  void ThawCheck();
};
