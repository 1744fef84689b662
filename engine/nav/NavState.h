#pragma once
// Internal to the navigation module: the one mesh of the world and who uses it.
#include <memory>
#include <vector>

#include "engine/nav/NavBackend.h"

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;

namespace nav {

// Half sizes of the box searched round a point to put it on the mesh (destinations,
// agents joining the crowd, path ends).
inline constexpr Vector3 kProjectExtents{2, 4, 2};

struct State {
  NavMeshBackend kind = NavMeshBackend::Detour;
  NavMeshBuildSettings settings;
  std::unique_ptr<NavBackend> backend;
  bool hasMesh = false;
  bool dirty = true;
  int version = 0;  // grows with each build
  int builds = 0;
  std::vector<NavMeshAgent*> agents;        // enabled agents
  std::vector<NavMeshObstacle*> obstacles;  // enabled obstacles
};

State& S();
// Builds when the geometry changed since the last build; true when there is a mesh.
bool EnsureBuilt();
// EnsureBuilt, then the obstacles' cuts brought up to date.
void PrepareQuery();

}  // namespace nav
}  // namespace engine
