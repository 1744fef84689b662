#pragma once
// Scene module: scene and template files, the scene manager with its load and unload
// notices, text and file resources by name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scenes are data/scenes/NAME.json; names match without regard to case. The build
// order (and so the first scene) is data/scenes/scenes.txt, one name a line.
class SceneManager {
 public:
  // Inside a frame the load happens at the end of that frame; outside, at once. An
  // unknown name logs an error and changes nothing.
  static void LoadScene(std::string_view name);
  static const std::string& ActiveSceneName();
  static bool SceneExists(std::string_view name);
  static std::vector<std::string> SceneNames();
  static std::string FirstScene();

  // Raised after every load, once all new objects ran their creation steps.
  static int AddSceneLoaded(std::function<void(const std::string&)> callback);
  static void RemoveSceneLoaded(int token);
  // Raised at every load once the objects of the scene it replaces are gone (their destroy
  // steps have run), with that scene's name: game statics that belong to a scene reset here.
  static int AddSceneUnloaded(std::function<void(const std::string&)> callback);
  static void RemoveSceneUnloaded(int token);

  static void ProcessPendingLoad();
  static void Reset();
};

}  // namespace engine
