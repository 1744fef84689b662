#pragma once
// What the walkers, dogs, monsters and birds share: the effect copies they place and the
// rule by which they give up a target.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace EnemyCommon {

// A copy of an effect template at a point; nothing (and nullptr) without a template.
engine::GameObject* PlaceCopy(const std::shared_ptr<engine::Template>& t, engine::Vector3 pos,
                              engine::Quaternion rot = engine::Quaternion::identity());

// A living soldier: sentry guns and dead soldiers are never targets.
bool IsLivingSoldier(const engine::GameObject* go);

// The target is gone or has moved: it no longer exists, it stands anywhere but where it
// was remembered (by any amount), or it is not a living soldier.
bool TargetLost(const engine::Ref<engine::GameObject>& target, engine::Vector3 remembered);

// Turns an object to face a point, keeping it upright (only its heading changes).
void FaceHeading(engine::GameObject* go, engine::Vector3 point);

}  // namespace EnemyCommon
