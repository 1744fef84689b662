/*
 * Keeps mesh data consistent after edits and supplies the built-in meshes by name. Code that fills
 * in vertices and triangles calls RecalculateNormals if it needs normals, then RecalculateBounds,
 * which also raises the version. LoadAsset follows the same order on a scaled copy of a unit shape
 * and keeps the result for later calls.
 */
#include "engine/render/Mesh.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/render/Primitives.h"

namespace engine {

// The version stays as it was, so the change goes unannounced until RecalculateBounds runs.
void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  bounds = {};
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    ++version;
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds.SetMinMax(lo, hi);
  ++version;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
         c = static_cast<size_t>(triangles[i + 2]);
    // A negative index became a huge size_t in the cast, so this one test skips it too.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left unnormalised, the cross product is twice the triangle's area long, so larger triangles
    // weigh more in the normals of shared vertices.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& name) {
  // The classic built-in meshes, in their classic sizes: "Quad" and "Cube" 1 unit,
  // "Plane" 10 × 10 units facing up, "Sphere" 1 across, "Cylinder" and "Capsule" 1
  // across and 2 high. The placeholder shapes ("hex", "ring", ...) come in the unit box.
  static std::map<std::string, std::shared_ptr<Mesh>> builtIn;
  // Names differing only in case share one mesh, which carries the spelling of the first request.
  std::string key = Str::ToLower(name);
  if (auto it = builtIn.find(key); it != builtIn.end()) return it->second;
  Primitives::Shape shape;
  if (!Primitives::Parse(name, shape)) {
    Log::Error("Mesh '" + name + "' not found");
    return nullptr;
  }
  Vector3 scale = Vector3::one();
  if (key == "plane") scale = {10, 1, 10};
  if (key == "cylinder" || key == "capsule") scale = {1, 2, 1};
  auto unit = Primitives::Unit(shape, 2);
  auto m = std::make_shared<Mesh>(name);
  // The data is copied so that scaling does not alter the mesh Primitives returned.
  m->vertices = unit->vertices;
  m->normals = unit->normals;
  m->uv = unit->uv;
  m->triangles = unit->triangles;
  for (Vector3& v : m->vertices) v = Vector3::Scale(v, scale);
  // Uneven scaling tilts slanted faces, so the copied normals would no longer stand at right
  // angles to them.
  if (scale != Vector3::one()) m->RecalculateNormals();
  m->RecalculateBounds();
  builtIn[key] = m;
  return m;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace engine
