#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class LoadContext;

// Builds objects from scene and template JSON. Objects come out outside the world;
// Finish() resolves references, adopts them into the world and runs their creation
// steps, all objects' creation steps before any start step.
class SceneLoader {
 public:
  static GameObject* BuildObject(const nlohmann::json& obj, Transform* parent, LoadContext& ctx);
  static void Finish(LoadContext& ctx);
};

}  // namespace engine
