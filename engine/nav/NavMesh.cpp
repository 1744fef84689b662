/*
 * Holds the navigation state shared by queries, agents and obstacles, and puts a backend behind
 * it. Geometry changes only set a dirty flag; the next query, or the next step with agents or
 * obstacles present, rebuilds the mesh from the enabled geometry and links. Queries bring mesh and
 * obstacles up to date before asking the backend. A step lets agents hand over their changes,
 * moves the crowd, then lets them read the results back.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavBackend.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavState.h"

namespace engine {

namespace nav {

State& S() {
  static State s;
  return s;
}

// A build that found nothing walkable is not repeated here: Build still leaves a backend and
// clears the dirty flag, so later calls just return false until the geometry is marked again.
bool EnsureBuilt() {
  State& s = S();
  if (!s.backend || s.dirty) NavMesh::Build();
  return s.hasMesh;
}

// The build comes before the syncs because it replaces the backend and makes obstacles forget
// their cuts; cuts synced earlier would go to the old one.
void PrepareQuery() {
  State& s = S();
  EnsureBuilt();
  if (!s.backend) return;
  // By index: a sync never adds or removes obstacles from the list.
  for (NavMeshObstacle* o : s.obstacles) o->Sync();
  s.backend->UpdateObstacles();
}

}  // namespace nav

using nav::S;

namespace {

// Adds the triangles of a box (8 corners) or a plane (4 corners), each facing outward.
void AddTriangles(NavBuildInput& in, const std::vector<Vector3>& c, bool walkable, Vector3 up) {
  // Indices are offset by the vertices already present: after one box of 8 corners, corner 3 of
  // the next shape becomes index 11.
  int base = static_cast<int>(in.verts.size());
  for (const Vector3& v : c) in.verts.push_back(v);
  Vector3 mid;
  for (const Vector3& v : c) mid += v;
  mid = mid / static_cast<float>(c.size());
  auto tri = [&](int a, int b, int d, Vector3 outward) {
    Vector3 n = Vector3::Cross(c[static_cast<size_t>(b)] - c[static_cast<size_t>(a)],
                               c[static_cast<size_t>(d)] - c[static_cast<size_t>(a)]);
    // Swapping two corners reverses the winding. For (0,0,0), (1,0,0), (1,0,1) the cross product
    // is (0,-1,0), so with outward pointing up the last two change places.
    if (Vector3::Dot(n, outward) < 0) std::swap(b, d);
    in.tris.insert(in.tris.end(), {base + a, base + b, base + d});
    in.walkable.push_back(walkable ? 1 : 0);
  };
  auto quad = [&](int a, int b, int d, int e) {
    Vector3 faceMid = (c[static_cast<size_t>(a)] + c[static_cast<size_t>(b)] +
                       c[static_cast<size_t>(d)] + c[static_cast<size_t>(e)]) *
                      0.25f;
    // A plane's face centre is also its shape centre, so their difference gives no direction and
    // the up vector is needed.
    Vector3 outward = c.size() == 4 ? up : faceMid - mid;
    tri(a, b, d, outward);
    tri(a, d, e, outward);
  };
  if (c.size() == 4) {
    quad(0, 1, 3, 2);
    return;
  }
  // Corner i has x from bit 0, y from bit 1, z from bit 2.
  quad(0, 1, 3, 2);  // bottom
  quad(4, 5, 7, 6);  // top
  quad(0, 1, 5, 4);  // front (low z)
  quad(2, 3, 7, 6);  // back
  quad(0, 2, 6, 4);  // left (low x)
  quad(1, 3, 7, 5);  // right
}

}  // namespace

void NavMesh::UseBackend(NavMeshBackend b) {
  if (S().kind == b && S().backend) return;
  S().kind = b;
  MarkGeometryChanged();
}
NavMeshBackend NavMesh::backend() { return S().kind; }
NavMeshBuildSettings& NavMesh::settings() { return S().settings; }
bool NavMesh::isBuilt() { return S().backend && !S().dirty && S().hasMesh; }
int NavMesh::polygonCount() { return S().backend ? S().backend->polygonCount() : 0; }
int NavMesh::buildCount() { return S().builds; }

void NavMesh::MarkGeometryChanged() { S().dirty = true; }

bool NavMesh::Build() {
  auto& s = S();
  NavBuildInput in;
  in.settings = s.settings;
  std::vector<Vector3> corners;
  for (NavMeshGeometry* g : NavMeshGeometry::all()) {
    if (!g->isActiveAndEnabled()) continue;
    g->WorldCorners(corners);
    AddTriangles(in, corners, g->walkable, g->transform()->up());
  }
  for (OffMeshLink* l : OffMeshLink::all()) {
    GameObject* a = l->startTransform.Get();
    GameObject* b = l->endTransform.Get();
    if (!l->isActiveAndEnabled() || !a || !b) continue;
    in.links.push_back({a->transform()->position(), b->transform()->position(), l->biDirectional});
  }
  // A new mesh: agents and cuts of the old one join it again at the next step.
  for (NavMeshAgent* a : s.agents) a->LeaveCrowd();
  for (NavMeshObstacle* o : s.obstacles) o->Forget();
  s.backend = s.kind == NavMeshBackend::Detour ? MakeDetourBackend() : MakeStraightLineBackend();
  s.hasMesh = s.backend->Build(in);
  s.dirty = false;
  // Agents compare this number to retry a placement that failed on an earlier mesh.
  ++s.version;
  ++s.builds;
  return s.hasMesh;
}

bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance) {
  hit = {};
  nav::PrepareQuery();
  if (!S().hasMesh || !(maxDistance >= 0)) return false;
  Vector3 out;
  if (!S().backend->Sample(position, {maxDistance, maxDistance, maxDistance}, out)) return false;
  float d = Vector3::Distance(out, position);
  // The backend searches a box, whose corners reach beyond maxDistance: with 1, an offset of (0.9,
  // 0, 0.9) is inside the box but about 1.27 away.
  if (d > maxDistance) return false;
  hit = {out, d, true};
  return true;
}

// A partial path also returns true; callers that must reach the target have to check the status.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  path.ClearCorners();
  nav::PrepareQuery();
  if (!S().hasMesh) return false;
  path.status = S().backend->Path(from, to, nav::kProjectExtents, path.corners);
  return path.status != NavMeshPathStatus::PathInvalid;
}

void NavMesh::Step(float dt) {
  auto& s = S();
  if (s.agents.empty() && s.obstacles.empty()) return;
  nav::PrepareQuery();
  // Runs even when dt is 0, so agents enabled while time stands still are placed.
  for (size_t i = 0; i < s.agents.size(); ++i) s.agents[i]->BeforeStep();
  // At time scale 0 the crowd stands still.
  if (!(dt > 0) || !s.backend) return;
  s.backend->Step(dt);
  for (size_t i = 0; i < s.agents.size(); ++i) s.agents[i]->AfterStep(dt);
}

void NavMesh::FrameStep() { Step(Time::deltaTime()); }

void NavMesh::Reset() { S() = nav::State{}; }

}  // namespace engine
