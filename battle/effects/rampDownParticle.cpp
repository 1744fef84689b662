/*
 * Registers the five fade values under their names, so that templates carrying them have fields to
 * fill; it has no behaviour of its own.
 */
#include "battle/effects/rampDownParticle.h"

#include "engine/core/Reflection.h"

using namespace engine;

void rampDownParticle::Describe(TypeBuilder<rampDownParticle>& t) {
  t.Field("delayTime", &rampDownParticle::delayTime)
      .Field("delayPlusTime", &rampDownParticle::delayPlusTime)
      .Field("rampDownTime", &rampDownParticle::rampDownTime)
      .Field("origMinEmission", &rampDownParticle::origMinEmission)
      .Field("origMaxEmission", &rampDownParticle::origMaxEmission);
}
