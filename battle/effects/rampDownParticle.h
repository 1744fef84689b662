#pragma once
#include "engine/core/Component.h"

// Values some particle templates carry for a fade of their emission; nothing reads them.
class rampDownParticle : public engine::Component {
 public:
  float delayTime = 0;
  float delayPlusTime = 0;
  float rampDownTime = 1;
  float origMinEmission = 0;
  float origMaxEmission = 0;

  static void Describe(engine::TypeBuilder<rampDownParticle>& t);
};
