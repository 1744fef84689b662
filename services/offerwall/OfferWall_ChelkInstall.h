#pragma once
#include "engine/core/Component.h"

// At its first frame, makes the wall's open install offer at `offerIndex` ready to pay
// when the device has its app installed.
class OfferWall_ChelkInstall : public engine::Component {
 public:
  int offerIndex = 0;

  void Start() override;
  static void Describe(engine::TypeBuilder<OfferWall_ChelkInstall>& t);
};
