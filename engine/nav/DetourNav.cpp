// The Recast/Detour backend: the scene's marked geometry voxelised into tiles (Recast),
// kept as compressed layers so that carving obstacles rebuild only the tiles they touch
// (DetourTileCache), the polygon mesh and its queries (Detour) and the agents as one
// crowd with local avoidance (DetourCrowd).
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavBackend.h"

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxLayersPerTile = 4;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr float kMaxAgentRadius = 2;

// Layers are kept as they are: the scenes are small, and a copy is faster than packing.
struct PlainCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxSize, int* compressedSize) override {
    if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Gives every polygon the walk flag and hands each tile the off-mesh links (Detour keeps a
// link in the tile that holds its start).
struct LinkProcess : dtTileCacheMeshProcess {
  std::vector<float> verts;
  std::vector<float> rads;
  std::vector<unsigned char> dirs, areas;
  std::vector<unsigned short> flags;
  std::vector<unsigned int> ids;
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
               unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
      polyFlags[i] = kWalkFlag;
    }
    int n = static_cast<int>(rads.size());
    params->offMeshConCount = n;
    if (n == 0) return;
    params->offMeshConVerts = verts.data();
    params->offMeshConRad = rads.data();
    params->offMeshConDir = dirs.data();
    params->offMeshConAreas = areas.data();
    params->offMeshConFlags = flags.data();
    params->offMeshConUserID = ids.data();
  }
};

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, Deleter<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Deleter<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdPtr = std::unique_ptr<dtCrowd, Deleter<dtCrowd, dtFreeCrowd>>;
using TileCachePtr = std::unique_ptr<dtTileCache, Deleter<dtTileCache, dtFreeTileCache>>;
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr = std::unique_ptr<rcHeightfieldLayerSet,
                                    Deleter<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

class DetourNav : public NavBackend {
 public:
  bool Build(const NavBuildInput& in) override;
  int polygonCount() const override { return polygons_; }

  bool Sample(Vector3 p, Vector3 extents, Vector3& out) override {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(&p.x, &extents.x, &filter_, &ref, nearest);
    if (!ref) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
  }

  NavMeshPathStatus Path(Vector3 from, Vector3 to, Vector3 extents,
                         std::vector<Vector3>& corners) override;

  int AddAgent(Vector3 pos, const NavAgentParams& p) override {
    if (!crowd_) return -1;
    dtCrowdAgentParams cp = CrowdParams(p);
    int id = crowd_->addAgent(&pos.x, &cp);
    if (id >= 0) {
      flags_[static_cast<size_t>(id)] = cp.updateFlags;
      inCrowd_.push_back(id);
    }
    return id;
  }
  void RemoveAgent(int id) override {
    if (!crowd_ || id < 0) return;
    crowd_->removeAgent(id);
    inCrowd_.erase(std::remove(inCrowd_.begin(), inCrowd_.end(), id), inCrowd_.end());
  }
  void SetAgentParams(int id, const NavAgentParams& p) override {
    if (!crowd_ || id < 0) return;
    dtCrowdAgentParams cp = CrowdParams(p);
    crowd_->updateAgentParameters(id, &cp);
    flags_[static_cast<size_t>(id)] = cp.updateFlags;
  }
  bool SetTarget(int id, Vector3 target) override {
    if (!crowd_ || id < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float ext[3] = {0.5f, 2, 0.5f};
    query_->findNearestPoly(&target.x, ext, &filter_, &ref, nearest);
    if (!ref) return false;
    return crowd_->requestMoveTarget(id, ref, nearest);
  }
  void ClearTarget(int id) override {
    if (crowd_ && id >= 0) crowd_->resetMoveTarget(id);
  }
  NavAgentInfo Agent(int id) const override {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    if (!a || !a->active) return {};
    return {{a->npos[0], a->npos[1], a->npos[2]},
            {a->vel[0], a->vel[1], a->vel[2]},
            {a->dvel[0], a->dvel[1], a->dvel[2]},
            a->state == DT_CROWDAGENT_STATE_OFFMESH};
  }
  NavMeshPathStatus AgentPath(int id, Vector3 target, std::vector<Vector3>& corners) override;

  int AddObstacle(Vector3 center, Vector3 half, float yaw) override;
  void RemoveObstacle(int id) override;
  void UpdateObstacles() override;

  void Step(float dt) override {
    if (!crowd_) return;
    UpdateObstacles();
    SpareAgentsAtRest();
    crowd_->update(dt, nullptr);
    for (dtCrowdAgent* a : idle_) a->state = DT_CROWDAGENT_STATE_WALKING;
  }

 private:
  struct TileLayer {
    unsigned char* data;
    int size;
  };
  // Voxelises one tile into the layers the tile cache keeps; touches nothing shared, so
  // tiles are made side by side.
  bool RasterizeTile(const NavBuildInput& in, int tx, int ty, rcContext& ctx,
                     std::vector<TileLayer>& out);
  dtCrowdAgentParams CrowdParams(const NavAgentParams& p) const;
  void SpareAgentsAtRest();
  NavMeshPathStatus Straight(Vector3 from, Vector3 to, const dtPolyRef* polys, int npolys,
                             bool partial, std::vector<Vector3>& corners);

  rcConfig cfg_{};
  NavMeshBuildSettings settings_;
  std::vector<unsigned char> areas_;  // per input triangle
  PlainCompressor compressor_;
  dtTileCacheAlloc alloc_;
  LinkProcess links_;
  TileCachePtr cache_;
  NavMeshPtr mesh_;
  QueryPtr query_;
  CrowdPtr crowd_;
  dtQueryFilter filter_;
  int polygons_ = 0;
  std::map<int, dtObstacleRef> obstacles_;
  int nextObstacle_ = 0;
  bool obstaclesDirty_ = false;
  int meshChanges_ = 0;                             // tile rebuilds by obstacles so far
  int meshChangesSeen_ = -1;                        // as of the last step
  std::vector<unsigned char> flags_;                // each crowd slot's own update flags
  std::vector<int> inCrowd_;                        // the slots in use
  std::vector<dtCrowdAgent*> agents_, idle_;        // as of the step's start
  std::vector<unsigned char> resting_, unsettled_;  // per agent
  std::vector<size_t> near_, nearFrom_;             // the agents within each one's reach
  // The agents by the cell of a coarse grid they stand in, a list per bucket.
  static constexpr size_t kLookThrough = 24;
  static constexpr float kCellSize = 3;
  static int Cell(float v) { return static_cast<int>(std::floor(v / kCellSize)); }
  static size_t Bucket(int cx, int cz) {
    return (static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cz) * 19349663u) & 255u;
  }
  int bucket_[256];
  std::vector<int> inBucket_;
};

bool DetourNav::Build(const NavBuildInput& in) {
  settings_ = in.settings;
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  if (in.tris.empty()) return false;

  // Bounds of everything marked, and which triangles may be stood on.
  float bmin[3] = {in.verts[0].x, in.verts[0].y, in.verts[0].z}, bmax[3];
  dtVcopy(bmax, bmin);
  for (const Vector3& v : in.verts) {
    dtVmin(bmin, &v.x);
    dtVmax(bmax, &v.x);
  }
  const NavMeshBuildSettings& st = in.settings;
  float walkableY = std::cos(st.agentSlope * 3.14159265f / 180.0f);
  size_t ntris = in.tris.size() / 3;
  areas_.assign(ntris, RC_NULL_AREA);
  bool anyWalkable = false;
  for (size_t t = 0; t < ntris; ++t) {
    const Vector3& a = in.verts[static_cast<size_t>(in.tris[t * 3])];
    const Vector3& b = in.verts[static_cast<size_t>(in.tris[t * 3 + 1])];
    const Vector3& c = in.verts[static_cast<size_t>(in.tris[t * 3 + 2])];
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    if (in.walkable[t] && n.y > walkableY) {
      areas_[t] = RC_WALKABLE_AREA;
      anyWalkable = true;
    }
  }
  if (!anyWalkable) return false;

  std::memset(&cfg_, 0, sizeof(cfg_));
  cfg_.cs = st.cellSize;
  cfg_.ch = st.cellHeight;
  cfg_.walkableSlopeAngle = st.agentSlope;
  cfg_.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg_.ch));
  cfg_.walkableClimb = static_cast<int>(std::floor(st.agentClimb / cfg_.ch));
  cfg_.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg_.cs));
  cfg_.maxEdgeLen = static_cast<int>(12 / cfg_.cs);
  cfg_.maxSimplificationError = 1.3f;
  cfg_.minRegionArea = 8 * 8;
  cfg_.mergeRegionArea = 20 * 20;
  cfg_.maxVertsPerPoly = 6;
  cfg_.tileSize = st.tileSize;
  cfg_.borderSize = cfg_.walkableRadius + 3;
  cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
  cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
  // Headroom above the highest mark, so that standing on it counts. The voxel rows start
  // just above a whole number of voxel heights, so that a top at a multiple of the voxel
  // height (the ground at 0) is read as that height, not one voxel higher.
  bmax[1] += st.agentHeight;
  bmin[1] =
      std::floor(bmin[1] / st.cellHeight) * st.cellHeight - st.cellHeight + 0.01f * st.cellHeight;
  dtVcopy(cfg_.bmin, bmin);
  dtVcopy(cfg_.bmax, bmax);
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, cfg_.cs, &gw, &gh);
  const int ts = cfg_.tileSize;
  const int tw = (gw + ts - 1) / ts, th = (gh + ts - 1) / ts;

  links_ = LinkProcess{};
  for (size_t i = 0; i < in.links.size(); ++i) {
    const auto& l = in.links[i];
    links_.verts.insert(links_.verts.end(),
                        {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
    links_.rads.push_back(st.linkRadius);
    links_.dirs.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
    links_.areas.push_back(0);
    links_.flags.push_back(kWalkFlag);
    links_.ids.push_back(static_cast<unsigned int>(i));
  }

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, bmin);
  tcp.cs = cfg_.cs;
  tcp.ch = cfg_.ch;
  tcp.width = ts;
  tcp.height = ts;
  tcp.walkableHeight = st.agentHeight;
  tcp.walkableRadius = st.agentRadius;
  tcp.walkableClimb = st.agentClimb;
  tcp.maxSimplificationError = cfg_.maxSimplificationError;
  tcp.maxTiles = tw * th * kMaxLayersPerTile;
  tcp.maxObstacles = st.maxObstacles;
  cache_.reset(dtAllocTileCache());
  if (!cache_ || dtStatusFailed(cache_->init(&tcp, &alloc_, &compressor_, &links_))) {
    Log::Error("Navigation: the tile cache could not be made");
    return false;
  }

  int tileBits = std::min(Log2(NextPow2(tw * th * kMaxLayersPerTile)), 14);
  int polyBits = 22 - tileBits;
  dtNavMeshParams np{};
  dtVcopy(np.orig, bmin);
  np.tileWidth = static_cast<float>(ts) * cfg_.cs;
  np.tileHeight = static_cast<float>(ts) * cfg_.cs;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << polyBits;
  mesh_.reset(dtAllocNavMesh());
  if (!mesh_ || dtStatusFailed(mesh_->init(&np))) {
    Log::Error("Navigation: the mesh could not be made");
    return false;
  }
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), 2048))) {
    Log::Error("Navigation: the mesh query could not be made");
    return false;
  }

  // The tiles are voxelised on a few threads (most of a scene's load), then handed to the
  // tile cache one by one in the same order as ever, so the mesh comes out the same.
  const int tiles = tw * th;
  std::vector<std::vector<TileLayer>> layers(static_cast<size_t>(tiles));
  std::vector<unsigned char> made(static_cast<size_t>(tiles), 0);
  std::atomic<int> nextTile{0};
  auto work = [&] {
    rcContext ctx(false);
    for (int i; (i = nextTile++) < tiles;) {
      const size_t k = static_cast<size_t>(i);
      made[k] = RasterizeTile(in, i % tw, i / tw, ctx, layers[k]) ? 1 : 0;
    }
  };
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(4, tiles));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  bool added = true;
  for (size_t k = 0; k < layers.size(); ++k)
    for (const TileLayer& l : layers[k]) {
      added =
          added && made[k] &&
          dtStatusSucceed(cache_->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr));
      if (!added) dtFree(l.data);
    }
  if (!added || std::find(made.begin(), made.end(), 0) != made.end()) return false;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) cache_->buildNavMeshTilesAt(x, y, mesh_.get());

  polygons_ = 0;
  const dtNavMesh* cm = mesh_.get();
  for (int i = 0; i < cm->getMaxTiles(); ++i)
    if (const dtMeshTile* t = cm->getTile(i); t && t->header) polygons_ += t->header->polyCount;

  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(st.maxAgents, kMaxAgentRadius, mesh_.get())) {
    Log::Error("Navigation: the crowd could not be made");
    return false;
  }
  flags_.assign(static_cast<size_t>(crowd_->getAgentCount()), 0);
  inCrowd_.reserve(flags_.size());
  agents_.reserve(flags_.size());
  resting_.reserve(flags_.size());
  idle_.reserve(flags_.size());
  // Avoidance presets from low (0) to high (3) quality: more sampled velocities.
  const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
  dtObstacleAvoidanceParams ap = *crowd_->getObstacleAvoidanceParams(0);
  for (int i = 0; i < 4; ++i) {
    ap.velBias = 0.5f;
    ap.adaptiveDivs = divs[i];
    ap.adaptiveRings = rings[i];
    ap.adaptiveDepth = depth[i];
    crowd_->setObstacleAvoidanceParams(i, &ap);
  }
  return polygons_ > 0;
}

bool DetourNav::RasterizeTile(const NavBuildInput& in, int tx, int ty, rcContext& ctx,
                              std::vector<TileLayer>& out) {
  rcConfig tc = cfg_;
  const float tcs = static_cast<float>(cfg_.tileSize) * cfg_.cs;
  tc.bmin[0] = cfg_.bmin[0] + static_cast<float>(tx) * tcs;
  tc.bmin[2] = cfg_.bmin[2] + static_cast<float>(ty) * tcs;
  tc.bmax[0] = tc.bmin[0] + tcs;
  tc.bmax[2] = tc.bmin[2] + tcs;
  const float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
  tc.bmin[0] -= border;
  tc.bmin[2] -= border;
  tc.bmax[0] += border;
  tc.bmax[2] += border;

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch))
    return false;
  const float* verts = &in.verts[0].x;
  const int nverts = static_cast<int>(in.verts.size());
  const int ntris = static_cast<int>(in.tris.size() / 3);
  if (!rcRasterizeTriangles(&ctx, verts, nverts, in.tris.data(), areas_.data(), ntris, *solid,
                            tc.walkableClimb))
    return false;
  rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf))
    return false;
  if (!rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf)) return false;
  LayerSetPtr lset(rcAllocHeightfieldLayerSet());
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset))
    return false;

  for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights, layer.areas,
                                             layer.cons, &data, &size)))
      return false;
    out.push_back({data, size});
  }
  return true;
}

dtCrowdAgentParams DetourNav::CrowdParams(const NavAgentParams& p) const {
  dtCrowdAgentParams cp{};
  cp.radius = std::clamp(p.radius, 0.05f, kMaxAgentRadius);
  cp.height = std::max(p.height, 0.1f);
  cp.maxAcceleration = p.maxAcceleration;
  cp.maxSpeed = p.maxSpeed;
  cp.collisionQueryRange = cp.radius * 6;
  cp.pathOptimizationRange = cp.radius * 30;
  cp.separationWeight = 2;
  cp.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (p.avoidance > 0) {
    cp.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    cp.obstacleAvoidanceType = static_cast<unsigned char>(std::min(p.avoidance, 4) - 1);
  }
  return cp;
}

NavMeshPathStatus DetourNav::Straight(Vector3 from, Vector3 to, const dtPolyRef* polys, int npolys,
                                      bool partial, std::vector<Vector3>& corners) {
  corners.clear();
  float end[3] = {to.x, to.y, to.z};
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], &to.x, end, nullptr);
  float pts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int n = 0;
  query_->findStraightPath(&from.x, end, polys, npolys, pts, flags, refs, &n, kMaxCorners, 0);
  if (n == 0) return NavMeshPathStatus::PathInvalid;
  for (int i = 0; i < n; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
  return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshPathStatus DetourNav::Path(Vector3 from, Vector3 to, Vector3 extents,
                                  std::vector<Vector3>& corners) {
  corners.clear();
  if (!query_) return NavMeshPathStatus::PathInvalid;
  dtPolyRef a = 0, b = 0;
  float pa[3], pb[3];
  query_->findNearestPoly(&from.x, &extents.x, &filter_, &a, pa);
  query_->findNearestPoly(&to.x, &extents.x, &filter_, &b, pb);
  if (!a || !b) return NavMeshPathStatus::PathInvalid;
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  dtStatus st = query_->findPath(a, b, pa, pb, &filter_, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return NavMeshPathStatus::PathInvalid;
  bool partial = polys[n - 1] != b || dtStatusDetail(st, DT_PARTIAL_RESULT);
  return Straight({pa[0], pa[1], pa[2]}, {pb[0], pb[1], pb[2]}, polys, n, partial, corners);
}

NavMeshPathStatus DetourNav::AgentPath(int id, Vector3 target, std::vector<Vector3>& corners) {
  corners.clear();
  const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
  if (!a || !a->active) return NavMeshPathStatus::PathInvalid;
  Vector3 at{a->npos[0], a->npos[1], a->npos[2]};
  // Until the crowd has planned the way, the answer is the way it will plan.
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->corridor.getPathCount() == 0)
    return Path(at, target, {0.5f, 2, 0.5f}, corners);
  const float* t = a->corridor.getTarget();
  bool partial = a->partial || a->corridor.getLastPoly() != a->targetRef;
  return Straight(at, {t[0], t[1], t[2]}, a->corridor.getPath(), a->corridor.getPathCount(),
                  partial, corners);
}

int DetourNav::AddObstacle(Vector3 center, Vector3 half, float yaw) {
  if (!cache_) return -1;
  // Agents keep their bodies clear of the box, as they keep clear of the mesh's edges.
  float c[3] = {center.x, center.y, center.z};
  float h[3] = {half.x + settings_.agentRadius, half.y, half.z + settings_.agentRadius};
  dtObstacleRef ref = 0;
  dtStatus st = cache_->addBoxObstacle(c, h, yaw, &ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    UpdateObstacles();  // the request queue was full: work it off and ask again
    st = cache_->addBoxObstacle(c, h, yaw, &ref);
  }
  if (dtStatusFailed(st)) {
    Log::Error("Navigation: no room for another carving obstacle");
    return -1;
  }
  obstacles_[nextObstacle_] = ref;
  obstaclesDirty_ = true;
  return nextObstacle_++;
}

void DetourNav::RemoveObstacle(int id) {
  auto it = obstacles_.find(id);
  if (it == obstacles_.end() || !cache_) return;
  if (dtStatusDetail(cache_->removeObstacle(it->second), DT_BUFFER_TOO_SMALL)) {
    UpdateObstacles();
    cache_->removeObstacle(it->second);
  }
  obstacles_.erase(it);
  obstaclesDirty_ = true;
}

void DetourNav::UpdateObstacles() {
  if (!cache_ || !obstaclesDirty_) return;
  // Each update rebuilds a bounded number of tiles; a query wants them all done.
  bool upToDate = false;
  for (int i = 0; i < 256 && !upToDate; ++i) cache_->update(0, mesh_.get(), &upToDate);
  obstaclesDirty_ = !upToDate;
  ++meshChanges_;
}

// An agent with nowhere to go (no target) that stands at rest would sample its avoidance
// every step only to choose to stand on: with its own and every neighbour's velocity zero,
// the zero velocity scores best, unless a wall touches it. Standing soldiers are most of a
// battle's agents, so such an agent skips the sampling for the step, and the crowd keeps
// it at rest just as the sampling would. Whoever may move this step (an agent with a
// target, or one still moving) samples as before, and so does a resting agent with one of
// those within its reach, a wall at its side, or walls not yet known or about to change.
// Such a resting agent is also settled unless it overlaps someone within its reach: the
// step moves a settled agent only through a neighbour that moves, so one whose neighbours
// within reach are all settled as well stays exactly where it stands. It sits the whole
// step out (the crowd passes over agents that are not walking) while the others still see
// it, which spares its neighbour search, collisions and move along the mesh.
void DetourNav::SpareAgentsAtRest() {
  auto still = [](const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; };
  agents_.clear();
  resting_.clear();
  idle_.clear();
  for (int id : inCrowd_) {
    dtCrowdAgent* a = crowd_->getEditableAgent(id);
    a->params.updateFlags = flags_[static_cast<size_t>(id)];
    agents_.push_back(a);
    resting_.push_back(a->state == DT_CROWDAGENT_STATE_WALKING &&
                       a->targetState == DT_CROWDAGENT_TARGET_NONE && still(a->vel) &&
                       still(a->dvel));
  }
  bool meshChanged = meshChanges_ != meshChangesSeen_;
  meshChangesSeen_ = meshChanges_;
  if (meshChanged) return;  // walls round every agent are found again this step
  const size_t n = agents_.size();
  if (std::find(resting_.begin(), resting_.end(), 1) == resting_.end()) return;
  // A few agents are simply looked through; more are bucketed by a coarse grid's cells.
  const bool bucketed = n > kLookThrough;
  if (bucketed) {
    std::fill(std::begin(bucket_), std::end(bucket_), -1);
    inBucket_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      int& head = bucket_[Bucket(Cell(agents_[i]->npos[0]), Cell(agents_[i]->npos[2]))];
      inBucket_[i] = head;
      head = static_cast<int>(i);
    }
  }
  unsettled_.assign(n, 1);
  near_.clear();
  nearFrom_.assign(n + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    nearFrom_[i] = near_.size();
    if (!resting_[i]) continue;
    dtCrowdAgent* a = agents_[i];
    const float range = a->params.collisionQueryRange;
    // The walls are those found round where the agent stands, and stay as they are.
    const float* c = a->boundary.getCenter();
    if (c[0] == FLT_MAX || dtVdist2DSqr(a->npos, c) > dtSqr(range * 0.25f)) continue;
    bool wall = false;
    for (int s = 0; s < a->boundary.getSegmentCount() && !wall; ++s) {
      const float* seg = a->boundary.getSegment(s);
      float t = 0;
      wall = dtDistancePtSegSqr2D(a->npos, seg, seg + 3, t) < dtSqr(0.05f);
    }
    if (wall) continue;
    // Who stands within reach (from the buckets of the cells the reach touches, where
    // cells sharing a bucket only add candidates).
    const float r = range + 0.01f, reach = r * r;
    bool mover = false, overlaps = false;
    auto meet = [&](size_t k) __attribute__((always_inline)) {
      const dtCrowdAgent* b = agents_[k];
      const float d2 = dtVdist2DSqr(a->npos, b->npos);
      if (k == i || d2 > reach) return;
      mover = !resting_[k];
      near_.push_back(k);
      overlaps = overlaps || d2 <= dtSqr(a->params.radius + b->params.radius + 0.01f);
    };
    if (!bucketed)
      for (size_t k = 0; k < n && !mover; ++k) meet(k);
    for (int cz = Cell(a->npos[2] - r); bucketed && cz <= Cell(a->npos[2] + r) && !mover; ++cz)
      for (int cx = Cell(a->npos[0] - r); cx <= Cell(a->npos[0] + r) && !mover; ++cx)
        for (int j = bucket_[Bucket(cx, cz)]; j >= 0 && !mover;
             j = inBucket_[static_cast<size_t>(j)])
          meet(static_cast<size_t>(j));
    if (mover) continue;
    a->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    unsettled_[i] = overlaps ? 1 : 0;
  }
  nearFrom_[n] = near_.size();
  // Unsettled agents unsettle the resting agents that have them within reach, and so on.
  for (bool spread = true; spread;) {
    spread = false;
    for (size_t i = 0; i < n; ++i) {
      if (unsettled_[i]) continue;
      for (size_t k = nearFrom_[i]; k < nearFrom_[i + 1] && !unsettled_[i]; ++k)
        unsettled_[i] = unsettled_[near_[k]];
      spread = spread || unsettled_[i];
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (!unsettled_[i]) idle_.push_back(agents_[i]);
  for (dtCrowdAgent* a : idle_) a->state = DT_CROWDAGENT_STATE_INVALID;
}

}  // namespace

std::unique_ptr<NavBackend> MakeDetourBackend() { return std::make_unique<DetourNav>(); }

}  // namespace engine
