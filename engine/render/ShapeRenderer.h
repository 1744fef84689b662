#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Matrix4x4.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class S>
class StructBuilder;

// One primitive of a placeholder model. Sizes and places are in the object's local
// space, with the object's origin on the ground under the model.
struct ShapePart {
  std::string name;           // for moves that name it
  std::string shape = "box";  // a Primitives name: box, plane, quad, cylinder, cone, ...
  Vector3 size{1, 1, 1};      // extent along x, y and z
  Vector3 offset;             // centre of the part
  Vector3 rotation;           // Euler angles in degrees
  Vector3 pivot;              // where moves turn the part, from its centre
  Color color{1, 1, 1, 1};
  static void DescribeFields(StructBuilder<ShapePart>& b);
};

// How a named clip state moves the model or one part of it.
//   bob     up by 0 to `amount` units and back, once a period (walk and idle bobbing)
//   swing   turns ± `amount` degrees about `axis` through the pivot (arms, legs, wings)
//   spin    turns `amount` degrees per second (rotors, a spinning marker)
//   fall    turns to `amount` degrees over one period, then holds (death)
//   sink    down by `amount` units per second (a body going into the ground)
//   lean    a steady turn of `amount` degrees (running, aiming)
//   recoil  back by `amount` units at the start of each period, easing forward (firing)
//   pulse   scale 1 ± `amount`, once a period
struct ShapeMove {
  std::string clip;  // the clip state; "Name*" any state starting with Name; "" any state
  std::string part;  // a part's name, or "" for the whole model (turning about its origin)
  std::string kind = "bob";
  Vector3 axis;  // zero: up for bob and sink, back (-z) for recoil, x otherwise
  float amount = 0;
  float period = 0;  // seconds; 0: the clip's length (1 s when it has none)
  float phase = 0;   // fraction of a period to start at (0.5 swings the other way)
  float delay = 0;   // seconds into the clip before the move starts
  static void DescribeFields(StructBuilder<ShapeMove>& b);
};

// Draws placeholder art: a list of primitive parts in flat colours, moved by the clip
// state its object (or the nearest parent with one) plays. The renderer's material
// tints every part: each part's colour is multiplied by the material's "_Color" (and
// "_TintColor", and the "Frozen" shader's ice tint), so game code that recolours or
// swaps a renderer's material recolours the whole model.
class ShapeRenderer : public Renderer {
 public:
  std::vector<ShapePart> parts;
  std::vector<ShapeMove> moves;

  struct ClipState {
    std::string name;
    float time = 0;    // seconds since the state started; keeps growing after its end
    float length = 0;  // seconds; 0 when unknown
  };
  // The clip state an object shows now; false when it plays none. The animation module
  // provides it; without one every model stands in its rest pose.
  static inline std::function<bool(const GameObject&, ClipState&)> clipStateSource;
  // The state of this renderer's object or its nearest parent that plays one.
  bool CurrentClip(ClipState& out) const;

  // Each part's matrix in the object's space for a clip state (nullptr: the rest pose),
  // mapping the part's unit mesh (Primitives::Unit) into place. `out` is reused.
  void Pose(const ClipState* clip, std::vector<Matrix4x4>& out) const;
  // The unit mesh a part is drawn with (`coarse`: the one for a part small on screen).
  const std::shared_ptr<Mesh>& PartMesh(size_t part, bool coarse = false) const;
  Primitives::Shape PartShape(size_t part) const;

  Bounds localBounds() const override;  // the parts at rest
  void Awake() override;                // reports unknown shapes and kinds once

  static void Describe(TypeBuilder<ShapeRenderer>& t);

 private:
  // What a part's shape and place make of it, worked out again only when they change:
  // the window poses every part every frame.
  struct PartCache {
    bool valid = false;
    std::string shape;
    Vector3 size, offset, rotation;
    Primitives::Shape kind = Primitives::Shape::Box;
    Matrix4x4 rest;                 // the part at rest in the object's space
    std::shared_ptr<Mesh> mesh[2];  // fine and coarse, made on first use
  };
  const PartCache& Cached(size_t part) const;
  mutable std::vector<PartCache> cache_;
};

// True when a move's clip pattern matches a state name.
bool ShapeClipMatches(const std::string& pattern, const std::string& state);

}  // namespace engine
