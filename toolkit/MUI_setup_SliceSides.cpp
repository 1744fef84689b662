/*
 * Builds a bar of three quads side by side from the main texture's size and tiling and the
 * object's world scale. Calculate makes its checks before it touches the filter, so a run that
 * stops early leaves the previous mesh in place.
 */
#include "toolkit/MUI_setup_SliceSides.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using namespace engine;

void MUI_setup_SliceSides::Calculate() {
  auto* r = GetComponent<Renderer>();
  std::shared_ptr<Material> mat = r ? r->sharedMaterial() : nullptr;
  std::shared_ptr<Texture> tex = mat ? mat->mainTexture() : nullptr;
  if (!tex || tex->width <= 0 || tex->height <= 0) {
    Log::Error("MUI_setup_SliceSides: no main texture with a size on " + name());
    return;
  }
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) {
    Log::Error("MUI_setup_SliceSides: MeshFilter component missing on " + name());
    return;
  }
  Vector2 tiling = mat->GetTextureScale("_MainTex");
  Vector3 c = transform()->lossyScale();
  if (tiling.y == 0 || c.x == 0) return;
  // Local width of the whole texture when drawn undistorted at the bar's height. A 200 x 100
  // texture with equal tiling at world scale 4 x 1 gives 2 / 4 * 1 = 0.5, so a margin of 0.2 makes
  // caps 0.1 wide locally, 0.4 in the world.
  float e = (tiling.x / tiling.y) *
            (static_cast<float>(tex->width) / static_cast<float>(tex->height)) / c.x * c.y;
  float b = e * margin;

  const float xs[4] = {-0.5f, b - 0.5f, 0.5f - b, 0.5f};
  const float us[4] = {0, margin, 1 - margin, 1};
  auto mesh = std::make_shared<Mesh>(name() + " (sliced)");
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      mesh->vertices.push_back({xs[col], row == 0 ? 0.5f : -0.5f, 0});
      mesh->uv.push_back({us[col], row == 0 ? 1.0f : 0.0f});
    }
  // Vertices 0 to 3 are the top edge and 4 to 7 the bottom one.
  for (int k = 0; k < 3; ++k)
    mesh->triangles.insert(mesh->triangles.end(), {k, k + 1, k + 4, k + 1, k + 5, k + 4});
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  filter->mesh = mesh;
}

void MUI_setup_SliceSides::Describe(TypeBuilder<MUI_setup_SliceSides>& t) {
  t.Field("margin", &MUI_setup_SliceSides::margin)
      .Message("Calculate", &MUI_setup_SliceSides::Calculate);
}
