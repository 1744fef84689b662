#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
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
  // Objects nested deeper than this are left out, with an error line; a scene or template
  // text nested deeper than kMaxTextNesting is refused whole before it is parsed.
  static constexpr int kMaxObjectDepth = 256;
  static constexpr int kMaxTextNesting = 2 * kMaxObjectDepth + 64;

  // The JSON of a scene or template file: invalid UTF-8 bytes are replaced first; a text
  // that is not JSON or nests too deep gives nullopt and an error line naming `source`.
  static std::optional<nlohmann::json> ParseText(std::string_view text, const std::string& source);
  static GameObject* BuildObject(const nlohmann::json& obj, Transform* parent, LoadContext& ctx);
  // The root objects of a scene file into ctx.roots: first those of the layout it names
  // ("layout": data/layouts/NAME.json, a file of the same form that may name its own),
  // then its own "objects", then its "override" of objects by name or path:
  // {"PATH": {"Type": {"field": value}}}. So scenes that share a layout hold only what
  // differs. Layouts nesting deeper than kMaxLayoutDepth are refused with an error line.
  static constexpr int kMaxLayoutDepth = 8;
  static void BuildScene(const nlohmann::json& scene, LoadContext& ctx);
  static void Finish(LoadContext& ctx);

  // Instantiate of an existing object: its tree as JSON, with references written so that
  // they name the exact object (inactive ones and namesakes included).
  static nlohmann::json WriteCopy(const GameObject& original);
  // While a copy's references resolve, those into the original lead to the copy's own
  // objects; nullptr ends it.
  static void MapCopy(const GameObject* original, GameObject* copy);
};

}  // namespace engine
