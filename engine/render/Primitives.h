#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The primitive shapes placeholder art is built from, each filling the unit box
// [-0.5, 0.5]³ so that a part's size is its extent along x, y and z (the hex alone is
// regular, its flat sides 0.866 apart on z):
//   box, plane (flat in x-z, facing up), quad (flat in x-y, facing -z), cylinder and
//   cone (axis y), sphere, hemisphere (dome up, flat base down), capsule (axis y; its
//   caps stay round for the part's proportions), hex (a flat six-sided prism with
//   corners on ±x, a placement spot), ring (a flat band in x-z, its hole 80 % wide).
// The meshes are built once and shared: change a copy, never one of these.
class Primitives {
 public:
  enum class Shape { Box, Plane, Quad, Cylinder, Cone, Sphere, Hemisphere, Capsule, Hex, Ring };
  // The shape of a name (any case); false for an unknown one.
  static bool Parse(std::string_view name, Shape& out);
  static const char* Name(Shape s);
  // The unit mesh of a shape. A capsule's mesh depends on its height over its width.
  // `coarse` gives a round shape half the segments and rings, for parts small on screen.
  static std::shared_ptr<Mesh> Unit(Shape s, float capsuleAspect = 2.0f, bool coarse = false);
  // Cylinder, cone, sphere, hemisphere and capsule: the shapes with a coarse mesh.
  static bool IsRound(Shape s);
  // Every shape but the flat ones (plane, quad, ring) encloses its inside: seen from
  // outside, its faces turn clockwise, and those turning the other way are hidden.
  static bool IsClosed(Shape s);
};

}  // namespace engine
