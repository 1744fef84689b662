#pragma once
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

// Vertices, texture coordinates and triangles, built in code or named in scene data
// (built in: "Quad", "Cube", "Plane", "Sphere", "Cylinder", "Capsule" and the
// placeholder shapes of Primitives; built-in meshes are shared, so never change one).
class Mesh : public Asset {
 public:
  explicit Mesh(std::string meshName = "Mesh") : Asset(std::move(meshName)) {}
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  Bounds bounds;
  // Grows with every RecalculateBounds: the window uploads a changed mesh again, so call
  // it after changing the vertices.
  unsigned version = 0;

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
