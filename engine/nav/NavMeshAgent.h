#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance
};

// Walks its object over the navigation mesh as one of the crowd. The crowd steps once a
// frame in game time (agents stand still at time scale 0); the agent then places its
// object on the mesh and turns its heading toward its velocity. Game code that moves the
// object moves the agent with it. Disabling the agent takes it out of the crowd.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // top speed, units per second
  float angularSpeed = 120;    // degrees per second the heading turns toward the velocity
  float acceleration = 8;      // units per second squared
  float stoppingDistance = 0;  // counts as arrived this near the destination
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;  // the object stands this high above the mesh point
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  // Links are always crossed by themselves; the flag is kept for the scenes that set it.
  bool autoTraverseOffMeshLink = true;
  bool updatePosition = true;
  bool updateRotation = true;

  // Heads for the mesh point nearest `target` (a point off the mesh is projected onto
  // it); false when nothing of the mesh is near the target or the agent is not on the
  // mesh (which its placement logs once).
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  // Stopping keeps the path: resuming walks on to the same destination.
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  // Drops the path; the agent slows to a stand.
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  // Along the path's corners to the destination; 0 without a path.
  float remainingDistance() const;
  // The path the agent follows now, from where it stands.
  NavMeshPath path() const;
  // A path from the agent's position to `target`, complete or partial, with its corners.
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;

  // Moves the agent (and its object) to the mesh point nearest `position`; drops the path.
  bool Warp(Vector3 position);
  bool isOnNavMesh() const;
  bool isOnOffMeshLink() const;
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<NavMeshAgent>& t);

  // Internal to the crowd step.
  bool PlaceInCrowd();  // joins the crowd at the mesh point nearest its object
  void BeforeStep();
  void AfterStep(float dt);
  int crowdId() const { return id_; }
  void LeaveCrowd();

 private:
  bool Ready() const;
  Vector3 FeetPosition() const;
  int id_ = -1;
  bool placeFailed_ = false;  // logged once until the object moves or the mesh changes
  int meshVersion_ = -1;
  Vector3 destination_;
  bool hasPath_ = false;
  bool stopped_ = false;
  Vector3 written_;                  // where the crowd last put the object
  Quaternion turnedTo_{0, 0, 0, 0};  // the local rotation the agent last gave it
  Vector3 turnedEuler_;              // and its Euler angles
  struct Sent {
    float speed = -1, acceleration = -1, radius = -1, height = -1;
    int avoidance = -1;
  } sent_;
};

}  // namespace engine
