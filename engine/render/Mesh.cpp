#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"

namespace engine {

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
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
         c = static_cast<size_t>(triangles[i + 2]);
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& name) {
  auto m = std::make_shared<Mesh>(name);
  if (Str::EqualsIgnoreCase(name, "Quad")) {
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->triangles = {0, 3, 1, 3, 0, 2};
  } else if (Str::EqualsIgnoreCase(name, "Cube")) {
    for (int i = 0; i < 8; ++i)
      m->vertices.push_back(
          {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  } else {
    Log::Error("Mesh '" + name + "' not found");
    return nullptr;
  }
  m->RecalculateBounds();
  m->RecalculateNormals();
  return m;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace engine
