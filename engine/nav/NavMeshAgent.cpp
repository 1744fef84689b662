/*
 * Ties an object's transform to one member of the backend's crowd. Enabling only registers the
 * agent; it joins the crowd at the next step, or earlier through SetDestination or Warp. Before
 * each crowd step it sends changed parameters and follows moves made by game code, and afterwards
 * it copies position and heading back to the transform. The last written position and rotation are
 * remembered to tell its own writes from others'. The destination is kept here, not just in the
 * crowd, so it survives leaving and joining again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavState.h"

namespace engine {

using nav::S;

namespace {
// Negative speed and acceleration become 0. The avoidance enum is passed as a number, so its
// values must match the backend's scale from 0 (none) to 4 (high).
NavAgentParams ParamsOf(const NavMeshAgent& a) {
  NavAgentParams p;
  p.radius = a.radius;
  p.height = a.height;
  p.maxSpeed = std::max(0.0f, a.speed);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.avoidance = static_cast<int>(a.obstacleAvoidanceType);
  return p;
}
}  // namespace

Vector3 NavMeshAgent::FeetPosition() const {
  return transform()->position() - Vector3(0, baseOffset, 0);
}

bool NavMeshAgent::Ready() const { return id_ >= 0 && S().backend; }

// Does nothing when already in the crowd, so callers may call it freely. A failure is remembered
// in placeFailed_, which keeps the same error from being logged at every attempt.
bool NavMeshAgent::PlaceInCrowd() {
  if (Ready()) return true;
  if (!isActiveAndEnabled()) return false;
  auto& s = S();
  if (!nav::EnsureBuilt()) {
    if (!placeFailed_) Log::Error("NavMeshAgent: there is no navigation mesh for " + name());
    placeFailed_ = true;
    return false;
  }
  Vector3 at;
  if (!s.backend->Sample(FeetPosition(), nav::kProjectExtents, at)) {
    // Logs once per mesh: a rebuilt mesh that still does not reach the agent is reported again.
    if (!placeFailed_ || meshVersion_ != s.version)
      Log::Error("NavMeshAgent: " + name() + " is not close enough to the navigation mesh");
    placeFailed_ = true;
    meshVersion_ = s.version;
    // BeforeStep compares against this place to see whether the object has moved since the
    // failure.
    written_ = transform()->position();
    return false;
  }
  id_ = s.backend->AddAgent(at, ParamsOf(*this));
  if (id_ < 0) {
    Log::Error("NavMeshAgent: the crowd is full, " + name() + " stands");
    placeFailed_ = true;
    return false;
  }
  placeFailed_ = false;
  meshVersion_ = s.version;
  NavAgentParams p = ParamsOf(*this);
  sent_ = {p.maxSpeed, p.maxAcceleration, p.radius, p.height, p.avoidance};
  if (updatePosition) transform()->SetPosition(at + Vector3(0, baseOffset, 0));
  // Read back from the transform, and set even when updatePosition is off, so the next BeforeStep
  // does not mistake the placement for a move by game code.
  written_ = transform()->position();
  // Resumes the way of an agent that was taken out by a mesh rebuild or a move.
  if (hasPath_ && !stopped_) s.backend->SetTarget(id_, destination_);
  return true;
}

// Leaves the path and destination untouched; callers that want them forgotten clear hasPath_
// themselves.
void NavMeshAgent::LeaveCrowd() {
  if (id_ >= 0 && S().backend) S().backend->RemoveAgent(id_);
  id_ = -1;
}

void NavMeshAgent::OnEnable() {
  S().agents.push_back(this);
  placeFailed_ = false;
}

void NavMeshAgent::OnDisable() {
  LeaveCrowd();
  hasPath_ = false;
  auto& list = S().agents;
  // The list holds plain pointers, so a disabled agent must be taken out or the next step would
  // still call it.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NavMeshAgent::BeforeStep() {
  auto& s = S();
  if (!Ready()) {
    // A failed placement is tried again once the object moved or the mesh changed.
    if (placeFailed_ && meshVersion_ == s.version &&
        (transform()->position() - written_).sqrMagnitude() < 1e-8f)
      return;
    PlaceInCrowd();
    return;
  }
  NavAgentParams p = ParamsOf(*this);
  if (p.maxSpeed != sent_.speed || p.maxAcceleration != sent_.acceleration ||
      p.radius != sent_.radius || p.height != sent_.height || p.avoidance != sent_.avoidance) {
    s.backend->SetAgentParams(id_, p);
    sent_ = {p.maxSpeed, p.maxAcceleration, p.radius, p.height, p.avoidance};
  }
  // Game code moved the object: the agent goes with it and keeps its way.
  if (updatePosition && (transform()->position() - written_).sqrMagnitude() > 1e-6f) {
    // Leaving first is required, because PlaceInCrowd returns at once for an agent that is still
    // in the crowd.
    LeaveCrowd();
    PlaceInCrowd();
  }
}

void NavMeshAgent::AfterStep(float dt) {
  if (!Ready()) return;
  NavAgentInfo info = S().backend->Agent(id_);
  if (updatePosition) {
    transform()->SetPosition(info.position + Vector3(0, baseOffset, 0));
    written_ = transform()->position();
  }
  if (hasPath_ && !stopped_ && stoppingDistance > 0) {
    Vector3 d = destination_ - info.position;
    // Measured across the ground only, so a height difference does not count: with a
    // stoppingDistance of 5, offsets of 3 in x and 4 in z give 25 <= 25 and the target is cleared.
    // hasPath_ stays set.
    if (d.x * d.x + d.z * d.z <= stoppingDistance * stoppingDistance) S().backend->ClearTarget(id_);
  }
  if (updateRotation) {
    Vector3 v = info.velocity;
    // Below 0.01 units per second the direction of travel means little, so the heading is kept.
    if (v.x * v.x + v.z * v.z > 1e-4f) {
      // The angles last written stand while nobody else turned the object (the common
      // case), which spares reading them back from the rotation every frame.
      Transform* t = transform();
      if (!(t->localRotation == turnedTo_)) turnedEuler_ = t->eulerAngles();
      Vector3 e = turnedEuler_;
      float want = std::atan2(v.x, v.z) * Mathf::Rad2Deg;  // yaw 0 looks along +z
      float turn = Mathf::DeltaAngle(e.y, want);
      float most = angularSpeed * dt;
      // Limits the turn to this step's share: at an angularSpeed of 120 and a dt of 0.02, at most
      // 2.4 degrees. std::clamp needs its low bound not above the high one, so angularSpeed must
      // not be negative.
      turn = std::clamp(turn, -most, most);
      if (std::fabs(turn) > 1e-4f) {
        turnedEuler_ = {e.x, e.y + turn, e.z};
        if (e.x == 0 && e.z == 0) {
          // Upright, as walkers and soldiers are: the heading alone, without composing the
          // other two turns of nothing.
          float half = turnedEuler_.y * Mathf::Deg2Rad * 0.5f;
          // The quaternion of a turn about y takes half the angle: yaw 90 gives about (0, 0.707,
          // 0, 0.707).
          t->SetRotation({0, std::sin(half), 0, std::cos(half)});
        } else {
          t->SetEulerAngles(turnedEuler_);
        }
        turnedTo_ = t->localRotation;
      }
    }
  }
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  // May rebuild the mesh and thereby take this agent out of the crowd, so it has to come before
  // the placement.
  nav::PrepareQuery();
  if (!PlaceInCrowd()) return false;  // the placement logged why
  Vector3 at;
  // A target too far from the mesh leaves the previous destination in force.
  if (!S().backend->Sample(target, nav::kProjectExtents, at)) return false;
  destination_ = at;
  hasPath_ = true;
  // A stopped agent only stores the destination; SetIsStopped(false) sends it later.
  if (!stopped_) S().backend->SetTarget(id_, at);
  return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  // Outside the crowd the flag alone is enough, as PlaceInCrowd reads it when the agent joins.
  if (!Ready()) return;
  if (stopped_)
    S().backend->ClearTarget(id_);
  else if (hasPath_)
    S().backend->SetTarget(id_, destination_);
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  if (Ready()) S().backend->ClearTarget(id_);
}

NavMeshPath NavMeshAgent::path() const {
  NavMeshPath p;
  if (!Ready() || !hasPath_) return p;
  nav::PrepareQuery();
  p.status = S().backend->AgentPath(id_, destination_, p.corners);
  return p;
}

// Sums the path's segments: corners (0,0,0), (3,0,0), (3,0,4) give 7. Without a path the result is
// also 0, so 0 alone does not prove arrival; for a partial path it is the length to where that
// path ends.
float NavMeshAgent::remainingDistance() const {
  NavMeshPath p = path();
  float d = 0;
  for (size_t i = 1; i < p.corners.size(); ++i)
    d += Vector3::Distance(p.corners[i - 1], p.corners[i]);
  return d;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& p) const {
  Vector3 from = Ready() ? S().backend->Agent(id_).position : FeetPosition();
  return NavMesh::CalculatePath(from, target, p);
}

// Drops the path, unlike a move made through the transform. When no mesh is near, it returns false
// but the object stays at the new position.
bool NavMeshAgent::Warp(Vector3 position) {
  if (!isActiveAndEnabled()) return false;
  LeaveCrowd();
  hasPath_ = false;
  transform()->SetPosition(position + Vector3(0, baseOffset, 0));
  written_ = transform()->position();
  placeFailed_ = false;
  return PlaceInCrowd();
}

bool NavMeshAgent::isOnNavMesh() const { return Ready(); }
bool NavMeshAgent::isOnOffMeshLink() const { return Ready() && S().backend->Agent(id_).onLink; }
Vector3 NavMeshAgent::velocity() const {
  return Ready() ? S().backend->Agent(id_).velocity : Vector3{};
}
Vector3 NavMeshAgent::desiredVelocity() const {
  return Ready() ? S().backend->Agent(id_).desiredVelocity : Vector3{};
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace engine
