#include "engine/scene/SceneManager.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

namespace engine {

using nlohmann::json;

namespace {
struct State {
  std::string active;
  std::string pending;
  bool hasPending = false;
  bool loading = false;  // inside DoLoad, its destroy steps or its loaded notices
  std::map<int, std::function<void(const std::string&)>> loaded, unloaded;
  int nextToken = 1;
  std::map<std::string, std::shared_ptr<Template>> templates;  // by lower-case name
};
State& S() {
  static State s;
  return s;
}

// The file name of a scene or template matched without regard to case.
std::string MatchName(std::string_view folder, std::string_view name) {
  for (const auto& n : Resources::List(folder, ".json"))
    if (Str::EqualsIgnoreCase(n, name)) return n;
  return {};
}

std::optional<json> ReadJson(const std::string& folder, const std::string& file) {
  auto text = Resources::LoadText(folder + "/" + file);
  if (!text) return std::nullopt;
  return SceneLoader::ParseText(*text, folder + "/" + file + ".json");
}

void DoLoad(const std::string& file) {
  auto data = ReadJson("scenes", file);
  if (!data) return;
  S().loading = true;
  // Everything not kept goes, running its disable and destroy steps.
  std::vector<Ref<GameObject>> old;
  for (GameObject* r : World::Roots())
    if (!r->keptAcrossLoads()) old.push_back(r);
  for (auto& r : old)
    if (GameObject* g = r.Get()) World::DestroyNow(g);
  std::string previous = S().active;
  auto unloadedCallbacks = S().unloaded;  // a callback may unregister itself
  for (auto& [token, cb] : unloadedCallbacks)
    if (S().unloaded.count(token)) cb(previous);
  S().active = file;
  LoadContext ctx;
  ctx.source = "scene " + file;
  SceneLoader::BuildScene(*data, ctx);
  SceneLoader::Finish(ctx);
  auto callbacks = S().loaded;  // a callback may unregister itself
  for (auto& [token, cb] : callbacks)
    if (S().loaded.count(token)) cb(file);
  S().loading = false;
}

// A load asked for during a load (by a destroy step or a loaded notice) runs once that
// load has told everyone, so no notice ever names a scene that is already gone.
void DoLoadAndFollowUps(const std::string& file) {
  State& s = S();
  DoLoad(file);
  while (s.hasPending) {
    s.hasPending = false;
    std::string next = s.pending;  // a copy: the load itself may ask again
    DoLoad(next);
  }
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  std::string file = MatchName("scenes", name);
  if (file.empty()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: there is no such scene");
    return;
  }
  // From inside a step outside a frame too: the load would remove the caller's object.
  if (World::InFrame() || S().loading || World::InStep()) {
    S().pending = file;
    S().hasPending = true;
    return;
  }
  DoLoadAndFollowUps(file);
  // Removals the new objects asked for while waking (a duplicate giving way) happen now,
  // as they do after a load at the end of a frame.
  World::ProcessDestroyQueue();
}

void SceneManager::ProcessPendingLoad() {
  State& s = S();
  if (!s.hasPending) return;
  s.hasPending = false;
  std::string next = s.pending;
  DoLoadAndFollowUps(next);
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
bool SceneManager::SceneExists(std::string_view name) { return !MatchName("scenes", name).empty(); }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> order;
  if (auto list = Resources::LoadText("scenes/scenes"))
    for (auto& line : Str::Split(*list, '\n')) {
      std::string n = Str::Trim(line);
      if (!n.empty() && n[0] != '#' && SceneExists(n)) order.push_back(MatchName("scenes", n));
    }
  for (auto& n : Resources::List("scenes", ".json")) {
    bool listed = false;
    for (auto& o : order) listed = listed || o == n;
    if (!listed) order.push_back(n);
  }
  return order;
}

std::string SceneManager::FirstScene() {
  auto names = SceneNames();
  return names.empty() ? std::string() : names.front();
}

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> callback) {
  int t = S().nextToken++;
  S().loaded[t] = std::move(callback);
  return t;
}

void SceneManager::RemoveSceneLoaded(int token) { S().loaded.erase(token); }

int SceneManager::AddSceneUnloaded(std::function<void(const std::string&)> callback) {
  int t = S().nextToken++;
  S().unloaded[t] = std::move(callback);
  return t;
}

void SceneManager::RemoveSceneUnloaded(int token) { S().unloaded.erase(token); }

void SceneManager::Reset() {
  State& s = S();
  s.active.clear();
  s.pending.clear();
  s.hasPending = false;
  s.loading = false;
  s.loaded.clear();
  s.unloaded.clear();
  s.templates.clear();
}

Template::Template(std::string n, std::shared_ptr<const json> d)
    : Asset(std::move(n)), data_(std::move(d)) {}

std::shared_ptr<Template> Template::LoadAsset(const std::string& name) {
  auto& cache = S().templates;
  std::string key = Str::ToLower(name);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::string file = MatchName("templates", name);
  if (file.empty()) {
    Log::Error("Template '" + name + "' not found");
    return nullptr;
  }
  auto data = ReadJson("templates", file);
  if (!data) return nullptr;
  auto t = std::make_shared<Template>(file, std::make_shared<const json>(std::move(*data)));
  cache[key] = t;
  return t;
}

namespace {
GameObject* InstantiateJson(const json& data, const std::string& source, Transform* parent,
                            const Vector3* pos, const Quaternion* rot,
                            const GameObject* original = nullptr) {
  LoadContext ctx;
  ctx.source = source;
  GameObject* g = SceneLoader::BuildObject(data, nullptr, ctx);
  if (!g) {
    SceneLoader::MapCopy(nullptr, nullptr);
    return nullptr;
  }
  if (original) {
    // Named before its creation steps run, as they may look at the name.
    g->name = original->name + "(Clone)";
    if (!parent && !pos) {
      // A root copy stands where the original stands in the world.
      const Transform* ot = original->transform();
      g->transform()->localPosition = ot->position();
      g->transform()->localRotation = ot->rotation();
      g->transform()->localScale = ot->lossyScale();
    }
  }
  if (pos) g->transform()->localPosition = *pos;
  if (rot) g->transform()->localRotation = *rot;
  ctx.roots.push_back(g);
  // Built as a root so that its own references resolve, then placed under the parent.
  World::Adopt(g);
  auto deferred = std::move(ctx.deferred);
  SceneLoader::MapCopy(original, g);
  for (auto& d : deferred) d();
  SceneLoader::MapCopy(nullptr, nullptr);
  if (parent) g->transform()->SetParent(parent, pos != nullptr);
  World::Activate(g);
  return g;
}
}  // namespace

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
  return InstantiateJson(tmpl.data(), "template " + tmpl.name, parent, nullptr, nullptr);
}
GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return InstantiateJson(tmpl.data(), "template " + tmpl.name, parent, &position, &rotation);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateJson(SceneLoader::WriteCopy(original), "copy of " + original.name, parent,
                         nullptr, nullptr, &original);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return InstantiateJson(SceneLoader::WriteCopy(original), "copy of " + original.name, parent,
                         &position, &rotation, &original);
}

}  // namespace engine
