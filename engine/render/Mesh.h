#pragma once
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

// Vertices, texture coordinates and triangles, built in code or named in scene data
// ("Quad", "Cube" are built in).
class Mesh : public Asset {
 public:
  explicit Mesh(std::string name = "Mesh") : Asset(std::move(name)) {}
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  Bounds bounds;

  void Clear();
  void RecalculateBounds();
  void RecalculateNormals();
  static std::shared_ptr<Mesh> LoadAsset(const std::string& name);
};

// Holds the mesh a MeshRenderer draws.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  static void Describe(TypeBuilder<MeshFilter>& t);
};

}  // namespace engine
