/*
 * Turns a cell number into a texture scale and offset, separately for the main and the alpha
 * texture, each with its own grid.
 */
#include "toolkit/MaterialOffset.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
void ApplyCell(Material& m, const char* texture, Vector3 t) {
  if (t.x <= 0 || t.y <= 0) {
    Log::Error(std::string("MaterialOffset: ") + texture +
               " needs at least one cell per row and one row");
    return;
  }
  // A fraction is dropped, so 5.9 still selects cell 5.
  float n = std::trunc(t.z);
  float column = std::fmod(n, t.x);
  float row = std::floor(n / t.x);
  m.SetTextureScale(texture, {1 / t.x, 1 / t.y});
  // The offset's v runs upward while rows count from the top, hence the "1 -". In a grid of 4 x 2,
  // cell 5 is column 1, row 1: scale (0.25, 0.5), offset (0.25, 0).
  m.SetTextureOffset(texture, {column / t.x, 1 - (row + 1) / t.y});
}
}  // namespace

void MaterialOffset::Calculate() {
  auto* r = GetComponent<Renderer>();
  std::shared_ptr<Material> m = r ? r->sharedMaterial() : nullptr;
  if (!m) {
    Log::Error("MaterialOffset: no material on " + name());
    return;
  }
  ApplyCell(*m, "_MainTex", tile);
  ApplyCell(*m, "_AlphaTex", aTile);
}

void MaterialOffset::Describe(TypeBuilder<MaterialOffset>& t) {
  t.Field("tile", &MaterialOffset::tile)
      .Field("aTile", &MaterialOffset::aTile)
      .Message("Calculate", &MaterialOffset::Calculate);
}
