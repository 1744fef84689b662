/*
 * Two messages switch a flag, and while it is set each frame writes the remembered scale times a
 * sine of game time.
 */
#include "battle/effects/Pulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void Pulse::PulseOn() {
  if (pulse) return;  // a second "PulseOn" keeps the scale remembered first
  startScale = transform()->localScale;
  pulse = true;
}

void Pulse::PulseOff() {
  // With no pulse running, startScale may be stale or never taken, so the scale is left alone.
  if (!pulse) return;
  pulse = false;
  transform()->localScale = startScale;
}

void Pulse::Update() {
  if (!pulse) return;
  // The factor runs from 1.0 to 1.2, one full swing taking about 1.6 s.
  float k = 1.1f + 0.1f * std::sin(4 * Time::time());
  transform()->localScale = startScale * k;
}

void Pulse::Describe(TypeBuilder<Pulse>& t) {
  t.Field("startScale", &Pulse::startScale)
      .Field("pulse", &Pulse::pulse)
      .Message("PulseOn", &Pulse::PulseOn)
      .Message("PulseOff", &Pulse::PulseOff);
}
