#pragma once
// Navigation module: the navigation mesh of the loaded scene (built from the geometry its
// objects mark walkable), path queries, the agents that walk it as one crowd, carving
// obstacles and off-mesh links. Two interchangeable backends serve the same interface:
// Recast/Detour (the game) and a straight-line stand-in (fast unit tests).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path's corners from its start to its end. A partial path ends at the reachable place
// nearest the target.
struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

// How the mesh is built: the agent size it is carved for and the voxel grid.
struct NavMeshBuildSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;  // the highest step walked up without a link
  float agentSlope = 45;    // degrees
  float cellSize = 0.25f;   // voxel size across
  float cellHeight = 0.1f;  // voxel size up: heights authored in tenths come out exact
  int tileSize = 128;       // voxels per tile side
  float linkRadius = 0.5f;  // how near an off-mesh link's ends must come to the mesh
  int maxAgents = 256;
  int maxObstacles = 128;
};

enum class NavMeshBackend { Detour, StraightLine };

class NavMesh {
 public:
  // The backend for the next build. Detour is the game's; the straight-line stand-in
  // walks agents straight at their destination over a mesh that is everywhere.
  static void UseBackend(NavMeshBackend b);
  static NavMeshBackend backend();
  static NavMeshBuildSettings& settings();

  // Builds the mesh now from the enabled geometry marks and links. The mesh also builds
  // by itself on first need after the marked geometry changed (a scene load), once.
  static bool Build();
  static bool isBuilt();
  // Polygons of the mesh (0 for the stand-in or when nothing is walkable).
  static int polygonCount();
  // Number of builds since start (tests check that a scene load builds once).
  static int buildCount();

  // The mesh point nearest `position` within `maxDistance`.
  static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance);
  // A path between two points, each projected onto the mesh first; false when either end
  // is too far from the mesh (the path is then invalid and empty).
  static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);

  // The crowd's step: the frame loop runs FrameStep once a frame, which steps by the
  // game's frame time.
  static void Step(float dt);
  static void FrameStep();

  // Internal: the marks, links, obstacles and agents tell the mesh when they change.
  static void MarkGeometryChanged();
  static void Reset();  // a fresh world: no mesh, the Detour backend, default settings
};

}  // namespace engine
