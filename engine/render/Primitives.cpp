#include "engine/render/Primitives.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Strings.h"

namespace engine {

namespace {
constexpr int kSegments = 16;       // around round shapes
constexpr int kCoarseSegments = 8;  // around round shapes small on screen
constexpr float kTau = 2 * Mathf::PI;

struct Builder {
  Mesh& m;
  int Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
  }
  // Two triangles a-b-c, a-c-d, clockwise as seen from the side the normal points to.
  void Quad(int a, int b, int c, int d) {
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
  }
  void Tri(int a, int b, int c) { m.triangles.insert(m.triangles.end(), {a, b, c}); }
};

void BuildBox(Mesh& m) {
  Builder b{m};
  // Each face: normal n, and two in-face axes u, v with u × v = -n (clockwise from outside).
  const Vector3 faces[6][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const auto& f : faces) {
    Vector3 n = f[0], u = f[1], v = f[2];
    Vector3 c = n * 0.5f;
    int p0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    int p1 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    int p2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    int p3 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    b.Quad(p0, p1, p2, p3);
  }
}

void BuildPlane(Mesh& m, float size) {
  Builder b{m};
  float h = size / 2;
  int p0 = b.Vertex({-h, 0, -h}, {0, 1, 0}, {0, 0});
  int p1 = b.Vertex({-h, 0, h}, {0, 1, 0}, {0, 1});
  int p2 = b.Vertex({h, 0, h}, {0, 1, 0}, {1, 1});
  int p3 = b.Vertex({h, 0, -h}, {0, 1, 0}, {1, 0});
  b.Quad(p0, p1, p2, p3);
}

void BuildQuad(Mesh& m) {
  // The same corners and triangles as the engine always had, now with normals.
  Builder b{m};
  b.Vertex({-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0});
  b.Vertex({0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0});
  b.Vertex({-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1});
  b.Vertex({0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1});
  m.triangles = {0, 3, 1, 3, 0, 2};
}

// A flat disc of `sides` corners at height y facing up (or down), radius r.
void Cap(Builder& b, int sides, float r, float y, bool up, float startAngle = 0) {
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  int centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  int first = static_cast<int>(b.m.vertices.size());
  for (int i = 0; i <= sides; ++i) {
    float a = startAngle + kTau * i / sides;
    b.Vertex({std::cos(a) * r, y, std::sin(a) * r}, n,
             {0.5f + std::cos(a) / 2, 0.5f + std::sin(a) / 2});
  }
  for (int i = 0; i < sides; ++i)
    up ? b.Tri(centre, first + i + 1, first + i) : b.Tri(centre, first + i, first + i + 1);
}

// The side wall between two rings of `sides` corners: radius r0 at y0, r1 at y1.
void Wall(Builder& b, int sides, float r0, float y0, float r1, float y1, bool smooth,
          float startAngle = 0) {
  float slope = (r0 - r1) / (y1 - y0);  // normal leans up when the wall narrows upward
  for (int i = 0; i < sides; ++i) {
    float a0 = startAngle + kTau * i / sides, a1 = startAngle + kTau * (i + 1) / sides;
    auto normal = [&](float a) { return Vector3{std::cos(a), slope, std::sin(a)}.normalized(); };
    Vector3 n0 = smooth ? normal(a0) : normal((a0 + a1) / 2);
    Vector3 n1 = smooth ? normal(a1) : n0;
    float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
    int p0 = b.Vertex({std::cos(a0) * r0, y0, std::sin(a0) * r0}, n0, {u0, 0});
    int p1 = b.Vertex({std::cos(a0) * r1, y1, std::sin(a0) * r1}, n0, {u0, 1});
    int p2 = b.Vertex({std::cos(a1) * r1, y1, std::sin(a1) * r1}, n1, {u1, 1});
    int p3 = b.Vertex({std::cos(a1) * r0, y0, std::sin(a1) * r0}, n1, {u1, 0});
    b.Quad(p0, p1, p2, p3);
  }
}

// Part of an ellipsoid with radii (rx, ry, rx) around (0, cy, 0), latitudes lat0 to lat1
// (radians, -π/2 at the bottom).
void SphereBand(Builder& b, float rx, float ry, float cy, float lat0, float lat1, int rings,
                int segments) {
  int first = static_cast<int>(b.m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float lat = lat0 + (lat1 - lat0) * r / rings;
    for (int s = 0; s <= segments; ++s) {
      float lon = kTau * s / segments;
      Vector3 dir{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      Vector3 n = Vector3{dir.x / rx, dir.y / ry, dir.z / rx}.normalized();
      b.Vertex({dir.x * rx, cy + dir.y * ry, dir.z * rx}, n,
               {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      int a = first + r * (segments + 1) + s, c = a + segments + 1;
      b.Quad(a, c, c + 1, a + 1);
    }
}

void BuildRing(Mesh& m) {
  Builder b{m};
  for (int side = 0; side < 2; ++side) {
    Vector3 n{0, side == 0 ? 1.0f : -1.0f, 0};
    int first = static_cast<int>(m.vertices.size());
    for (int i = 0; i <= kSegments * 2; ++i) {
      float a = kTau * i / (kSegments * 2);
      b.Vertex({std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f}, n, {static_cast<float>(i), 1});
      b.Vertex({std::cos(a) * 0.4f, 0, std::sin(a) * 0.4f}, n, {static_cast<float>(i), 0});
    }
    for (int i = 0; i < kSegments * 2; ++i) {
      int o0 = first + 2 * i, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
      side == 0 ? b.Quad(o0, i0, i1, o1) : b.Quad(o0, o1, i1, i0);
    }
  }
}

std::shared_ptr<Mesh> Build(Primitives::Shape s, float aspect, bool coarse) {
  using S = Primitives::Shape;
  auto m = std::make_shared<Mesh>(Primitives::Name(s));
  Builder b{*m};
  // Sides round, and rings per quarter circle from the equator to a pole: the coarse
  // mesh turns 45 degrees a step both ways.
  const int n = coarse ? kCoarseSegments : kSegments;
  auto rings = [&](int full) { return coarse ? 2 : full; };
  switch (s) {
    case S::Box:
      BuildBox(*m);
      break;
    case S::Plane:
      BuildPlane(*m, 1);
      break;
    case S::Quad:
      BuildQuad(*m);
      break;
    case S::Cylinder:
      Wall(b, n, 0.5f, -0.5f, 0.5f, 0.5f, true);
      Cap(b, n, 0.5f, 0.5f, true);
      Cap(b, n, 0.5f, -0.5f, false);
      break;
    case S::Cone:
      Wall(b, n, 0.5f, -0.5f, 0.001f, 0.5f, true);
      Cap(b, n, 0.5f, -0.5f, false);
      break;
    case S::Sphere:
      SphereBand(b, 0.5f, 0.5f, 0, -Mathf::PI / 2, Mathf::PI / 2, 2 * rings(5), n);
      break;
    case S::Hemisphere:
      SphereBand(b, 0.5f, 1.0f, -0.5f, 0, Mathf::PI / 2, rings(6), n);
      Cap(b, n, 0.5f, -0.5f, false);
      break;
    case S::Capsule: {
      // Caps as tall as the part is wide once scaled: their share of the unit height.
      float cap = std::min(0.5f, 0.5f / std::max(aspect, 1.0f));
      SphereBand(b, 0.5f, cap, 0.5f - cap, 0, Mathf::PI / 2, rings(5), n);
      if (cap < 0.5f) Wall(b, n, 0.5f, cap - 0.5f, 0.5f, 0.5f - cap, true);
      SphereBand(b, 0.5f, cap, cap - 0.5f, -Mathf::PI / 2, 0, rings(5), n);
      break;
    }
    case S::Hex:
      Wall(b, 6, 0.5f, -0.5f, 0.5f, 0.5f, false);
      Cap(b, 6, 0.5f, 0.5f, true);
      Cap(b, 6, 0.5f, -0.5f, false);
      break;
    case S::Ring:
      BuildRing(*m);
      break;
  }
  m->RecalculateBounds();
  return m;
}

constexpr const char* kNames[] = {"box",    "plane",      "quad",    "cylinder", "cone",
                                  "sphere", "hemisphere", "capsule", "hex",      "ring"};
}  // namespace

bool Primitives::Parse(std::string_view name, Shape& out) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (Str::EqualsIgnoreCase(name, kNames[i])) {
      out = static_cast<Shape>(i);
      return true;
    }
  if (Str::EqualsIgnoreCase(name, "cube")) {
    out = Shape::Box;
    return true;
  }
  return false;
}

const char* Primitives::Name(Shape s) { return kNames[static_cast<size_t>(s)]; }

std::shared_ptr<Mesh> Primitives::Unit(Shape s, float capsuleAspect, bool coarse) {
  static std::map<std::tuple<int, int, bool>, std::shared_ptr<Mesh>> built;
  // Capsules come in proportions a twentieth apart; every other shape in one kind.
  int key = s == Shape::Capsule
                ? static_cast<int>(std::lround(std::clamp(capsuleAspect, 1.0f, 20.0f) * 20))
                : 0;
  coarse = coarse && IsRound(s);
  auto& slot = built[{static_cast<int>(s), key, coarse}];
  if (!slot) slot = Build(s, key / 20.0f, coarse);
  return slot;
}

bool Primitives::IsRound(Shape s) {
  return s == Shape::Cylinder || s == Shape::Cone || s == Shape::Sphere || s == Shape::Hemisphere ||
         s == Shape::Capsule;
}

bool Primitives::IsClosed(Shape s) {
  return s != Shape::Plane && s != Shape::Quad && s != Shape::Ring;
}

}  // namespace engine
