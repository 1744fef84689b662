#pragma once
// Render module: cameras, renderers, materials and textures, global shader values, meshes,
// text meshes and font metrics, the screen and the overlay pass. Headless it is state that
// tests read; the window draws the same state.
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object with materials. `bounds()` is the world-space box of what it draws,
// computed from the current text, mesh and transform whenever it is asked.
class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // The renderer's own copy of its first material, made on first use.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  virtual Bounds bounds() const;
  // The same box in the object's local space.
  virtual Bounds localBounds() const;
  int sortingOrder = 0;

  // Every renderer that is enabled on an active object, for the window to draw.
  static const std::vector<Renderer*>& Enabled();
  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;

  static void Describe(TypeBuilder<Renderer>& t);

 private:
  void Unlist();
  bool ownsCopy_ = false;
  int enabledSlot_ = -1;
};

// Draws the mesh of the MeshFilter, or the glyphs of the TextMesh, on its object.
class MeshRenderer : public Renderer {
 public:
  Bounds localBounds() const override;
};

// World-space box around a local box under a transform.
Bounds TransformBounds(const Transform& t, const Bounds& local);

}  // namespace engine
