#pragma once
// Internal to the navigation module: what a backend (Detour or the straight-line
// stand-in) provides to NavMesh, the agents and the obstacles.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct NavBuildInput {
  // World-space triangles; `walkable` per triangle (false: solid, never stood on).
  std::vector<Vector3> verts;
  std::vector<int> tris;
  std::vector<unsigned char> walkable;
  struct Link {
    Vector3 start, end;
    bool biDirectional = true;
  };
  std::vector<Link> links;
  NavMeshBuildSettings settings;
};

// Avoidance quality: 0 none, 1 low, 2 medium, 3 good, 4 high.
struct NavAgentParams {
  float radius = 0.5f;
  float height = 2;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8;
  int avoidance = 4;
  bool operator==(const NavAgentParams&) const = default;
};

struct NavAgentInfo {
  Vector3 position, velocity, desiredVelocity;
  bool onLink = false;
};

class NavBackend {
 public:
  virtual ~NavBackend() = default;
  // False when nothing walkable came of the input (the mesh then finds no point).
  virtual bool Build(const NavBuildInput& input) = 0;
  virtual int polygonCount() const = 0;

  // The nearest mesh point within the box of half sizes `extents` around p.
  virtual bool Sample(Vector3 p, Vector3 extents, Vector3& out) = 0;
  // Each end is first put on the mesh within the box of half sizes `extents` round it;
  // invalid (no corners) when either end finds no mesh there.
  virtual NavMeshPathStatus Path(Vector3 from, Vector3 to, Vector3 extents,
                                 std::vector<Vector3>& corners) = 0;

  // Agents stand at mesh points; -1 when the crowd is full.
  virtual int AddAgent(Vector3 pos, const NavAgentParams& p) = 0;
  virtual void RemoveAgent(int id) = 0;
  virtual void SetAgentParams(int id, const NavAgentParams& p) = 0;
  virtual bool SetTarget(int id, Vector3 target) = 0;  // a mesh point
  virtual void ClearTarget(int id) = 0;
  virtual NavAgentInfo Agent(int id) const = 0;
  // The corners of the agent's way from where it stands to its target; the status says
  // whether it reaches the target or ends nearer it.
  virtual NavMeshPathStatus AgentPath(int id, Vector3 target, std::vector<Vector3>& corners) = 0;

  // An oriented box that carves the mesh; -1 when it could not be added.
  virtual int AddObstacle(Vector3 center, Vector3 halfExtents, float yawRadians) = 0;
  virtual void RemoveObstacle(int id) = 0;
  // Brings the mesh up to date with the obstacles (before a query or a step).
  virtual void UpdateObstacles() = 0;

  virtual void Step(float dt) = 0;
};

std::unique_ptr<NavBackend> MakeStraightLineBackend();
std::unique_ptr<NavBackend> MakeDetourBackend();

}  // namespace engine
