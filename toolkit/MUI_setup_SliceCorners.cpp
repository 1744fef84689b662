/*
 * Builds a flat panel of up to nine quads and hands it to the object's MeshFilter. The border
 * positions come from the local scale at that moment, so Calculate has to run again after the
 * scale or a margin changes.
 */
#include "toolkit/MUI_setup_SliceCorners.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

using namespace engine;

void MUI_setup_SliceCorners::Calculate() {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) {
    Log::Error("MUI_setup_SliceCorners: MeshFilter component missing on " + name());
    return;
  }
  Vector3 s = transform()->localScale;
  // Dividing by the scale cancels it: margin 0.2 at scale 4 gives 0.05, which is 0.2 again once
  // scaled. A zero scale gives no border rather than a division by zero.
  float bu = s.x != 0 ? borderScale * marginU / s.x : 0;
  float bv = s.y != 0 ? borderScale * marginV / s.y : 0;
  const float xs[4] = {-0.5f, bu - 0.5f, 0.5f - bu, 0.5f};
  const float ys[4] = {0.5f, 0.5f - bv, bv - 0.5f, -0.5f};
  const float us[4] = {0, marginU, 1 - marginU, 1};
  const float vs[4] = {1, 1 - marginV, marginV, 0};

  auto mesh = std::make_shared<Mesh>(name() + " (sliced)");
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      mesh->vertices.push_back({xs[col], ys[row], 0});
      mesh->uv.push_back({us[col], vs[row]});
    }
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The cell's top-left vertex; with four vertices to a row, k + 4 lies directly below it. The
      // middle cell is 4 * 1 + 1 = 5.
      int k = 4 * row + col;
      if (emptyCenter && k == 5) continue;
      mesh->triangles.insert(mesh->triangles.end(), {k, k + 1, k + 4, k + 1, k + 5, k + 4});
    }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  filter->mesh = mesh;
}

void MUI_setup_SliceCorners::Describe(TypeBuilder<MUI_setup_SliceCorners>& t) {
  t.Field("marginU", &MUI_setup_SliceCorners::marginU)
      .Field("marginV", &MUI_setup_SliceCorners::marginV)
      .Field("borderScale", &MUI_setup_SliceCorners::borderScale)
      .Field("emptyCenter", &MUI_setup_SliceCorners::emptyCenter)
      .Message("Calculate", &MUI_setup_SliceCorners::Calculate);
}
