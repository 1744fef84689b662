// The straight-line stand-in: the whole world is walkable, every path is the straight
// segment to its end, and agents run straight at their targets. Unit and enemy logic
// tests use it to step many frames fast; one suite runs the same code on real meshes.
#include <cmath>
#include <vector>

#include "engine/nav/NavBackend.h"

namespace engine {

namespace {

// An agent's id is its index in agents_, so slots are never erased or moved. Calls with an id that
// is not in use do nothing or return an empty or failed result.
class StraightLineNav : public NavBackend {
 public:
  bool Build(const NavBuildInput&) override { return true; }
  int polygonCount() const override { return 0; }

  // Every point counts as on the mesh, so the search extents are ignored and the point comes back
  // unchanged.
  bool Sample(Vector3 p, Vector3, Vector3& out) override {
    out = p;
    return true;
  }

  NavMeshPathStatus Path(Vector3 from, Vector3 to, Vector3,
                         std::vector<Vector3>& corners) override {
    corners = {from, to};
    return NavMeshPathStatus::PathComplete;
  }

  int AddAgent(Vector3 pos, const NavAgentParams& p) override {
    // Freed slots are taken before the list grows. An id therefore holds only until its
    // RemoveAgent; the next AddAgent may hand it out again.
    for (size_t i = 0; i < agents_.size(); ++i)
      if (!agents_[i].used) {
        agents_[i] = Walker{true, pos, {}, {}, {}, false, p};
        return static_cast<int>(i);
      }
    agents_.push_back(Walker{true, pos, {}, {}, {}, false, p});
    return static_cast<int>(agents_.size() - 1);
  }
  void RemoveAgent(int id) override {
    if (Valid(id)) agents_[static_cast<size_t>(id)].used = false;
  }
  void SetAgentParams(int id, const NavAgentParams& p) override {
    if (Valid(id)) At(id).params = p;
  }
  bool SetTarget(int id, Vector3 target) override {
    if (!Valid(id)) return false;
    At(id).target = target;
    At(id).hasTarget = true;
    return true;
  }
  // Only the flag drops. Step then wants zero velocity, and the walker brakes within its
  // acceleration limit instead of stopping dead.
  void ClearTarget(int id) override {
    if (Valid(id)) At(id).hasTarget = false;
  }
  NavAgentInfo Agent(int id) const override {
    if (!Valid(id)) return {};
    const auto& a = agents_[static_cast<size_t>(id)];
    return {a.pos, a.vel, a.desired, false};
  }
  // Answers from the walker's present position and leaves its own target as it was.
  NavMeshPathStatus AgentPath(int id, Vector3 target, std::vector<Vector3>& corners) override {
    if (!Valid(id)) return NavMeshPathStatus::PathInvalid;
    corners = {At(id).pos, target};
    return NavMeshPathStatus::PathComplete;
  }

  // Nothing is cut, but ids still count up from 0, because NavMeshObstacle takes an id of 0 or
  // more to mean that it is carving.
  int AddObstacle(Vector3, Vector3, float) override { return nextObstacle_++; }
  void RemoveObstacle(int) override {}
  void UpdateObstacles() override {}

  void Step(float dt) override {
    for (auto& a : agents_) {
      if (!a.used) continue;
      Vector3 to = a.hasTarget ? a.target - a.pos : Vector3{};
      float dist = to.magnitude();
      // Full speed until within one step of the target, which it then reaches exactly.
      a.desired = dist > 1e-5f ? to * (a.params.maxSpeed / dist) : Vector3{};
      // Velocity moves toward the desired one by at most maxAcceleration * dt. With acceleration
      // 8, dt 0.1 and top speed 3.5, a walker starting at rest goes 0.8, 1.6, 2.4, 3.2, 3.5.
      Vector3 dv = a.desired - a.vel;
      float maxDv = a.params.maxAcceleration * dt;
      if (dv.magnitude() > maxDv && maxDv > 0) dv = dv.normalized() * maxDv;
      a.vel += dv;
      float step = a.vel.magnitude() * dt;
      // Landing on the target prevents overshooting and swinging back: at speed 3.5 and dt 0.1 the
      // step is 0.35, so a target 0.3 away is reached now. The target stays set, and later steps
      // find distance 0 and hold the walker there.
      if (a.hasTarget && step >= dist) {
        a.pos = a.target;
        a.vel = a.desired = {};
      } else {
        a.pos += a.vel * dt;
      }
    }
  }

 private:
  struct Walker {
    bool used = false;
    Vector3 pos, vel, desired, target;
    bool hasTarget = false;
    NavAgentParams params;
  };
  // At does no check of its own, so test an id here before using it there.
  bool Valid(int id) const {
    return id >= 0 && static_cast<size_t>(id) < agents_.size() &&
           agents_[static_cast<size_t>(id)].used;
  }
  Walker& At(int id) { return agents_[static_cast<size_t>(id)]; }
  std::vector<Walker> agents_;
  int nextObstacle_ = 0;
};

}  // namespace

std::unique_ptr<NavBackend> MakeStraightLineBackend() {
  return std::make_unique<StraightLineNav>();
}

}  // namespace engine
