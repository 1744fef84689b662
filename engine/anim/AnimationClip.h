#pragma once
// Animation module: clips (named lengths with a loop flag) and the Animation component
// that plays them as state: which clip plays, how fast, how far in, with what weight.
// Nothing here moves a model; the window draws poses from this state.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// A clip by name: data/animations/NAME.json ({"length": 1.2, "loop": false}), or written
// inline on an Animation's clip list in a scene or template.
class AnimationClip : public Asset {
 public:
  AnimationClip(std::string clipName, float seconds, bool loops)
      : Asset(std::move(clipName)), length(seconds), loop(loops) {}
  float length = 1;  // seconds at speed 1
  bool loop = false;

  static std::shared_ptr<AnimationClip> LoadAsset(const std::string& name);
  // {"name": "walk", "length": 1.0, "loop": true}; nullptr (with an error line) without a name.
  static std::shared_ptr<AnimationClip> ReadInline(const nlohmann::json& j);
  static void ClearCache();
};

}  // namespace engine
