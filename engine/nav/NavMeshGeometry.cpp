/*
 * Keeps the lists of enabled marks and links, and turns a mark's box into world-space corners.
 * Enabling or disabling either component edits its list first and then tells NavMesh that the
 * geometry changed.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
std::vector<NavMeshGeometry*>& Marks() {
  static std::vector<NavMeshGeometry*> m;
  return m;
}
std::vector<OffMeshLink*>& Links() {
  static std::vector<OffMeshLink*> l;
  return l;
}
template <class T>
void Drop(std::vector<T*>& list, T* p) {
  // std::remove keeps the order of the rest, and a pointer that is not in the list changes
  // nothing.
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}
}  // namespace

void NavMeshGeometry::WorldCorners(std::vector<Vector3>& out) const {
  Vector3 c = center, sz = size;
  // The collider's box replaces both fields together; without a collider the component's own
  // center and size stand.
  if (useCollider)
    if (auto* box = GetComponent<BoxCollider>()) {
      c = box->center;
      sz = box->size;
    }
  out.clear();
  Vector3 h = sz * 0.5f;
  // A plane has one face, so bit 0 of i picks the x side and bit 1 the z side: size (10, 0, 6)
  // about the origin gives (5, 0, -3) for i = 1.
  if (sz.y == 0) {
    for (int i = 0; i < 4; ++i)
      out.push_back(transform()->TransformPoint(
          {c.x + ((i & 1) ? h.x : -h.x), c.y, c.z + ((i & 2) ? h.z : -h.z)}));
    return;
  }
  // Here bit 1 picks y and bit 2 picks z, unlike the plane: size (2, 4, 6) about the origin gives
  // (1, -2, 3) for i = 5.
  for (int i = 0; i < 8; ++i)
    out.push_back(
        transform()->TransformPoint({c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                                     c.z + ((i & 4) ? h.z : -h.z)}));
}

void NavMeshGeometry::OnEnable() {
  Marks().push_back(this);
  NavMesh::MarkGeometryChanged();
}
void NavMeshGeometry::OnDisable() {
  Drop(Marks(), this);
  NavMesh::MarkGeometryChanged();
}
const std::vector<NavMeshGeometry*>& NavMeshGeometry::all() { return Marks(); }

void NavMeshGeometry::Describe(TypeBuilder<NavMeshGeometry>& t) {
  t.Field("walkable", &NavMeshGeometry::walkable)
      .Field("useCollider", &NavMeshGeometry::useCollider)
      .Field("center", &NavMeshGeometry::center)
      .Field("size", &NavMeshGeometry::size);
}

void OffMeshLink::OnEnable() {
  Links().push_back(this);
  NavMesh::MarkGeometryChanged();
}
void OffMeshLink::OnDisable() {
  Drop(Links(), this);
  NavMesh::MarkGeometryChanged();
}
const std::vector<OffMeshLink*>& OffMeshLink::all() { return Links(); }

void OffMeshLink::Describe(TypeBuilder<OffMeshLink>& t) {
  t.Field("startTransform", &OffMeshLink::startTransform)
      .Field("endTransform", &OffMeshLink::endTransform)
      .Field("biDirectional", &OffMeshLink::biDirectional);
}

}  // namespace engine
