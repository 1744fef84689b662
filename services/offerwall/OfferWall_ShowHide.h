#pragma once
#include "engine/core/Component.h"

// Every second of game time, shows `obj` exactly while the offer wall has an offer left.
class OfferWall_ShowHide : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj;

  void Start() override;
  static void Describe(engine::TypeBuilder<OfferWall_ShowHide>& t);

 private:
  engine::Task Watch();
};
