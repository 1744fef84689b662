#pragma once
#include "engine/core/Math.h"

// The argument of "Hit", "GetUpHit" and "HitByBulldozer": x, y, z are where the hit comes
// from (the sender's ground position for shots, zero for a melee bite or a landing
// projectile's direct hit, a push vector for bullets), w the damage in hit points. A
// negative w marks a blast, thrown meat, a bird's peck or a gun whose damage is set
// negative: receivers take its magnitude and treat it specially.
using HitVector = engine::Vector4;

inline HitVector MakeHit(engine::Vector3 from, float damage) {
  return {from.x, from.y, from.z, damage};
}
// A hit from a ground point: the height is dropped, so a walker turning towards it only
// changes its heading.
inline HitVector MakeGroundHit(engine::Vector3 from, float damage) {
  return {from.x, 0, from.z, damage};
}
inline engine::Vector3 HitSource(const HitVector& h) { return {h.x, h.y, h.z}; }
