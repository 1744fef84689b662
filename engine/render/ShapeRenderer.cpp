/*
 * Poses and measures models made of primitive parts. CurrentClip finds the clip state, Pose picks
 * the moves that match it, Evaluate turns each into a Delta, and DeltaMatrix applies the sum on
 * top of a part's rest matrix. Pose, PartMesh and PartShape share cache_, which Cached refreshes
 * when a part's shape or placement has changed. Because of that, these const methods can write to
 * the renderer.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {
// The order must match the names in ParseKind, which casts a name's index straight to a Kind.
enum class Kind { Bob, Swing, Spin, Fall, Sink, Lean, Recoil, Pulse, Unknown };

Kind ParseKind(const std::string& k) {
  static const char* const names[] = {"bob",  "swing", "spin",   "fall",
                                      "sink", "lean",  "recoil", "pulse"};
  for (size_t i = 0; i < std::size(names); ++i)
    if (k == names[i]) return static_cast<Kind>(i);
  return Kind::Unknown;
}

// The change a move makes at clip time t: a turn about a point, a shift and a scale.
struct Delta {
  Quaternion turn;
  Vector3 shift;
  float scale = 1;
  bool any = false;
};

// Computes one move's change from the clip time alone, with no state kept between frames. Before
// the delay has passed, or for an unknown kind, `any` stays false and the caller skips the move.
Delta Evaluate(const ShapeMove& m, Kind kind, float t, float clipLength) {
  Delta d;
  t -= m.delay;
  if (t < 0 || kind == Kind::Unknown) return d;
  float period = m.period > 0 ? m.period : (clipLength > 0 ? clipLength : 1.0f);
  // Counts periods since the move began: 1 s into a 2 s period with phase 0.25 gives 0.75.
  float cycle = t / period + m.phase;
  float wave = std::sin(2 * Mathf::PI * cycle);
  Vector3 axis = m.axis;
  if (axis.sqrMagnitude() < 1e-12f)
    axis = kind == Kind::Bob || kind == Kind::Sink ? Vector3::up()
           : kind == Kind::Recoil                  ? Vector3{0, 0, -1}
                                                   : Vector3::right();
  // Only the axis's direction counts; `amount` alone sets how far a move goes.
  axis = axis.normalized();
  d.any = true;
  switch (kind) {
    case Kind::Bob:
      // Runs from 0 up to `amount` and back without going below 0: with amount 0.2 the shift is
      // 0.1 at a quarter period and 0.2 at half.
      d.shift = axis * (m.amount * (0.5f - 0.5f * std::cos(2 * Mathf::PI * cycle)));
      break;
    case Kind::Swing:
      d.turn = Quaternion::AngleAxis(m.amount * wave, axis);
      break;
    case Kind::Spin:
      d.turn = Quaternion::AngleAxis(std::fmod(m.amount * t, 360.0f), axis);
      break;
    case Kind::Fall: {
      // Uses t rather than cycle, so phase has no effect and the turn holds at its end. With
      // amount 90, half a period gives 90 * 0.25 = 22.5 degrees.
      float f = std::min(t / period, 1.0f);
      d.turn = Quaternion::AngleAxis(m.amount * f * f, axis);  // speeding up as it drops
      break;
    }
    case Kind::Sink:
      d.shift = axis * (-m.amount * t);
      break;
    case Kind::Lean:
      d.turn = Quaternion::AngleAxis(m.amount, axis);
      break;
    case Kind::Recoil: {
      // Falls from 1 to 0 within each period and is squared below, so the shift is full at the
      // start and a quarter of `amount` halfway through.
      float back = 1 - (cycle - std::floor(cycle));
      d.shift = axis * (m.amount * back * back);
      break;
    }
    case Kind::Pulse:
      d.scale = 1 + m.amount * wave;
      break;
    case Kind::Unknown:
      break;
  }
  return d;
}

// M = T(pivot + shift) · R · S · T(-pivot)
Matrix4x4 DeltaMatrix(const Delta& d, Vector3 pivot) {
  // Read from right to left: the pivot moves to the origin, scale and turn act there, then the
  // result goes back with the shift added. The shift is therefore neither turned nor scaled.
  return Matrix4x4::Translate(pivot + d.shift) * Matrix4x4::Rotate(d.turn) *
         Matrix4x4::Scale({d.scale, d.scale, d.scale}) * Matrix4x4::Translate(-pivot);
}
}  // namespace

bool ShapeClipMatches(const std::string& pattern, const std::string& state) {
  if (pattern.empty()) return true;
  // "Walk*" compares the first four characters, so "Walk" and "WalkFast" match but "Wal" does not.
  // A lone "*" matches any state.
  if (pattern.back() == '*')
    return state.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0 &&
           state.size() >= pattern.size() - 1;
  return pattern == state;
}

void ShapePart::DescribeFields(StructBuilder<ShapePart>& b) {
  b.Field("name", &ShapePart::name)
      .Field("shape", &ShapePart::shape)
      .Field("size", &ShapePart::size)
      .Field("offset", &ShapePart::offset)
      .Field("rotation", &ShapePart::rotation)
      .Field("pivot", &ShapePart::pivot)
      .Field("color", &ShapePart::color);
}

void ShapeMove::DescribeFields(StructBuilder<ShapeMove>& b) {
  b.Field("clip", &ShapeMove::clip)
      .Field("part", &ShapeMove::part)
      .Field("kind", &ShapeMove::kind)
      .Field("axis", &ShapeMove::axis)
      .Field("amount", &ShapeMove::amount)
      .Field("period", &ShapeMove::period)
      .Field("phase", &ShapeMove::phase)
      .Field("delay", &ShapeMove::delay);
}

bool ShapeRenderer::CurrentClip(ClipState& out) const {
  if (!clipStateSource) return false;
  // Starts at the object itself, so its own clip state wins over a parent's.
  for (const Transform* t = transform(); t; t = t->parent())
    if (clipStateSource(*t->gameObject(), out)) return true;
  return false;
}

void ShapeRenderer::Pose(const ClipState* clip, std::vector<Matrix4x4>& out) const {
  out.resize(parts.size());
  // Every move that applies is summed: turns in list order, shifts along the object's own
  // axes (a bob stays vertical on a leaning body), scales multiplied.
  auto gather = [&](const std::string& part, Delta& sum) {
    if (!clip) return;
    for (const ShapeMove& m : moves) {
      if (m.part != part || !ShapeClipMatches(m.clip, clip->name)) continue;
      Delta d = Evaluate(m, ParseKind(m.kind), clip->time, clip->length);
      if (!d.any) continue;
      // The newer turn goes on the left, so moves earlier in the list act first; swapping the
      // operands would change poses that mix axes.
      sum.turn = d.turn * sum.turn;
      sum.shift += d.shift;
      sum.scale *= d.scale;
      sum.any = true;
    }
  };
  Delta whole;
  gather({}, whole);
  Matrix4x4 wholeM = DeltaMatrix(whole, {});
  for (size_t i = 0; i < parts.size(); ++i) {
    const ShapePart& p = parts[i];
    Matrix4x4 own = Cached(i).rest;
    // An unnamed part must skip this: gathering with an empty name would collect the whole-model
    // moves and apply them twice.
    if (!p.name.empty()) {
      Delta d;
      gather(p.name, d);
      // The pivot is added to the offset as it stands, so it follows the object's axes and not the
      // part's own rotation.
      if (d.any) own = DeltaMatrix(d, p.offset + p.pivot) * own;
    }
    out[i] = whole.any ? wholeM * own : own;
  }
}

// The returned reference points into cache_, so it lasts only until a change in the number of
// parts resizes the vector.
const ShapeRenderer::PartCache& ShapeRenderer::Cached(size_t i) const {
  if (cache_.size() != parts.size()) cache_.resize(parts.size());
  const ShapePart& p = parts[i];
  PartCache& c = cache_[i];
  if (c.valid && c.shape == p.shape && c.size == p.size && c.offset == p.offset &&
      c.rotation == p.rotation)
    return c;
  c.valid = true;
  c.shape = p.shape;
  c.size = p.size, c.offset = p.offset, c.rotation = p.rotation;
  c.kind = Primitives::Shape::Box;
  // An unknown name leaves kind untouched, so the box set just above remains.
  Primitives::Parse(p.shape, c.kind);
  c.rest = Matrix4x4::TRS(p.offset, Quaternion::Euler(p.rotation), p.size);
  // Both meshes are dropped because a new shape or size can call for another one, as with a
  // capsule whose proportions changed.
  c.mesh[0] = c.mesh[1] = nullptr;
  return c;
}

const std::shared_ptr<Mesh>& ShapeRenderer::PartMesh(size_t i, bool coarse) const {
  // Must run before cache_[i] is read: it sizes the vector and clears meshes that no longer fit.
  const PartCache& c = Cached(i);
  std::shared_ptr<Mesh>& mesh = cache_[i].mesh[coarse ? 1 : 0];
  if (!mesh) {
    const ShapePart& p = parts[i];
    float aspect = 2;
    if (c.kind == Primitives::Shape::Capsule) {
      // The narrower of x and z counts as the width, with a floor that prevents division by zero.
      // Size (0.5, 2, 1) gives 2 / 0.5 = 4.
      float w = std::max(std::min(std::fabs(p.size.x), std::fabs(p.size.z)), 1e-4f);
      aspect = std::fabs(p.size.y) / w;
    }
    mesh = Primitives::Unit(c.kind, aspect, coarse);
  }
  return mesh;
}

Primitives::Shape ShapeRenderer::PartShape(size_t i) const { return Cached(i).kind; }

// Encloses the eight corners of each part's unit box rather than its mesh, so a turned round part
// may get a box larger than its surface. With no parts the default box is returned.
Bounds ShapeRenderer::localBounds() const {
  Bounds b;
  bool first = true;
  for (const ShapePart& p : parts) {
    Matrix4x4 m = Matrix4x4::TRS(p.offset, Quaternion::Euler(p.rotation), p.size);
    for (int c = 0; c < 8; ++c) {
      Vector3 v =
          m.MultiplyPoint({(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f});
      if (first) {
        b = Bounds(v, {});
        first = false;
      } else {
        b.Encapsulate(v);
      }
    }
  }
  return b;
}

void ShapeRenderer::Awake() {
  for (const ShapePart& p : parts) {
    Primitives::Shape s;
    if (!Primitives::Parse(p.shape, s))
      Log::Error("ShapeRenderer on " + name() + ": unknown shape \"" + p.shape +
                 "\" (drawn as a box)");
  }
  for (const ShapeMove& m : moves) {
    // Reporting changes nothing in the lists: an unknown move stays there and Evaluate gives no
    // change for it.
    if (ParseKind(m.kind) == Kind::Unknown)
      Log::Error("ShapeRenderer on " + name() + ": unknown move \"" + m.kind + "\"");
    if (m.part.empty()) continue;
    bool found = false;
    for (const ShapePart& p : parts) found = found || p.name == m.part;
    if (!found)
      Log::Error("ShapeRenderer on " + name() + ": a move names no part \"" + m.part + "\"");
  }
}

void ShapeRenderer::Describe(TypeBuilder<ShapeRenderer>& t) {
  t.Field("parts", &ShapeRenderer::parts).Field("moves", &ShapeRenderer::moves);
}

}  // namespace engine
