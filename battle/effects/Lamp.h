#pragma once
#include "battle/enemies/HitVector.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A lamp of the scenery: it lights, may blink, and goes out for good when shot ("Hit").
// Lamps marked for random removal are there in only about half of the battles.
class Lamp : public engine::Component {
 public:
  bool bBlinking = false;
  float fBlinkTime = 1;
  bool bRandomBlinking = false;
  engine::Ref<engine::GameObject> pLight;
  engine::Ref<engine::GameObject> pGlass;
  engine::Color lightColor{1, 1, 1, 1};
  float fTime = 0;  // game time of the last switch
  bool bRandomRemove = false;

  void On();
  void Off();
  void Hit(HitVector damage);  // "Hit": the lamp's object goes

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Lamp>& t);
};
