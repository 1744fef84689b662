/*
 * Keeps the shared list of enabled renderers, gives each renderer a private copy of its first
 * material on request, and turns local boxes into world boxes. OnEnable and Unlist maintain
 * enabledSlot_, the renderer's index in that list, or -1 while it is unlisted. bounds() asks the
 * virtual localBounds() and passes the answer to TransformBounds, so a subclass need only supply
 * its local box.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  // The new material is shared again, so the next material() call must copy it rather than hand it
  // out for changes.
  ownsCopy_ = false;
}

std::shared_ptr<Material> Renderer::material() {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::make_shared<Material>("Default-Material"));
  if (!ownsCopy_ && sharedMaterials[0]) {
    auto copy = std::make_shared<Material>(*sharedMaterials[0]);
    copy->name = sharedMaterials[0]->name + " (Instance)";
    sharedMaterials[0] = copy;
    ownsCopy_ = true;
  }
  return sharedMaterials[0];
}

namespace {
std::vector<Renderer*>& EnabledList() {
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Enabled() { return EnabledList(); }

void Renderer::OnEnable() {
  if (enabledSlot_ >= 0) return;
  enabledSlot_ = static_cast<int>(EnabledList().size());
  EnabledList().push_back(this);
}

void Renderer::OnDisable() { Unlist(); }
Renderer::~Renderer() { Unlist(); }

void Renderer::Unlist() {
  if (enabledSlot_ < 0) return;
  auto& list = EnabledList();
  // The last one takes the leaving one's place.
  Renderer* last = list.back();
  // Removal takes constant time but changes the order: taking A out of [A, B, C] leaves [C, B],
  // with C's slot now 0.
  list[static_cast<size_t>(enabledSlot_)] = last;
  last->enabledSlot_ = enabledSlot_;
  list.pop_back();
  // This must come last: when the leaving renderer is itself the last entry, the lines above write
  // its old slot back.
  enabledSlot_ = -1;
}

Bounds Renderer::localBounds() const { return {}; }

Bounds Renderer::bounds() const { return TransformBounds(*transform(), localBounds()); }

Bounds MeshRenderer::localBounds() const {
  if (auto* text = GetComponent<TextMesh>()) return text->LocalBounds();
  if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) return f->mesh->bounds;
  return {};
}

Bounds TransformBounds(const Transform& t, const Bounds& local) {
  Vector3 c = local.center, e = local.extents;
  Bounds out;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign on x, y and z, so i = 5 is the corner (+x, -y, +z).
    Vector3 p{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y),
              c.z + ((i & 4) ? e.z : -e.z)};
    Vector3 w = t.TransformPoint(p);
    if (first) {
      // The first corner starts the box, so the default box never adds to the result.
      out = Bounds(w, {});
      first = false;
    } else {
      out.Encapsulate(w);
    }
  }
  return out;
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("materials", &Renderer::sharedMaterials).Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
