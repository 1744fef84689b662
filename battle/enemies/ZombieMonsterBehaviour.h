#pragma once
#include "battle/enemies/ChasingEnemy.h"

// The monster: a large enemy of random size that walks to the nearest soldier and strikes
// it. It cannot be frozen, pays the walker's bounty, and shares the dogs' list and cap.
class ZombieMonsterBehaviour : public ChasingEnemy {
 public:
  void Hit(HitVector damage);
  void HitAcid();
  engine::Task SetFire(float dam);

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<ZombieMonsterBehaviour>& t);

 protected:
  void SetState(int s) override { state = s; }  // the clips follow each frame
  void Die() override;                          // with the walker's bounty
  void GiveUp() override;

 private:
  engine::Task StartUp();
  void SelectClip();
  void Fall();
};
