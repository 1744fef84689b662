/*
 * Loads scenes and makes objects from templates or from living objects, all by way of JSON. A
 * scene load reads the file, destroys the roots not marked as kept, builds the new objects through
 * SceneLoader and then tells the registered callbacks. Loads asked for during a frame wait until
 * ProcessPendingLoad. Copying an object writes it to JSON first, so both kinds of Instantiate
 * share InstantiateJson.
 */
#include "engine/SceneManager.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Strings.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace engine {

using nlohmann::json;

namespace {
struct State {
  std::string active;
  std::string pending;
  // Tells whether a load is waiting; the name in pending is left in place after it was served.
  bool hasPending = false;
  std::map<int, std::function<void(const std::string&)>> loaded;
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
  // The false turns exceptions off, so bad JSON comes back as a discarded value to be tested.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error(folder + "/" + file + ".json: not valid JSON");
    return std::nullopt;
  }
  return j;
}

void DoLoad(const std::string& file) {
  // Read before anything is destroyed, so a missing or broken file leaves the current scene
  // standing.
  auto data = ReadJson("scenes", file);
  if (!data) return;
  // Everything not kept goes, running its disable and destroy steps.
  std::vector<Ref<GameObject>> old;
  // Collected as references first, because destroying one root may run steps that change the root
  // list or destroy another root. Get then gives null for one already gone.
  for (GameObject* r : World::Roots())
    if (!r->keptAcrossLoads()) old.push_back(r);
  for (auto& r : old)
    if (GameObject* g = r.Get()) World::DestroyNow(g);
  // Set before the objects are built, so their creation steps already see the new scene's name.
  S().active = file;
  LoadContext ctx;
  ctx.source = "scene " + file;
  if (data->contains("objects") && (*data)["objects"].is_array())
    for (const json& o : (*data)["objects"])
      if (GameObject* g = SceneLoader::BuildObject(o, nullptr, ctx)) ctx.roots.push_back(g);
  SceneLoader::Finish(ctx);
  auto callbacks = S().loaded;  // a callback may unregister itself
  // Works through the copy but checks the live map, so a callback removed by an earlier one is
  // skipped, and one added meanwhile waits for the next load.
  for (auto& [token, cb] : callbacks)
    if (S().loaded.count(token)) cb(file);
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  std::string file = MatchName("scenes", name);
  if (file.empty()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: there is no such scene");
    return;
  }
  // Loading at once would destroy objects in the middle of their own frame steps. Only the last
  // request counts: asking for scene A and then B in one frame loads B.
  if (World::InFrame()) {
    S().pending = file;
    S().hasPending = true;
    return;
  }
  DoLoad(file);
}

void SceneManager::ProcessPendingLoad() {
  State& s = S();
  if (!s.hasPending) return;
  s.hasPending = false;
  DoLoad(s.pending);
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
bool SceneManager::SceneExists(std::string_view name) { return !MatchName("scenes", name).empty(); }

// Scenes named in the list file come first, in its order; blank lines, lines starting with "#" and
// unknown names are passed over. The remaining files follow. With "menu" and "level2" listed and a
// further file "level1", the result is menu, level2, level1.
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
  // Reset leaves the counter running, so a token from before a reset cannot remove a callback
  // added after it.
  int t = S().nextToken++;
  S().loaded[t] = std::move(callback);
  return t;
}

void SceneManager::RemoveSceneLoaded(int token) { S().loaded.erase(token); }

void SceneManager::Reset() {
  State& s = S();
  s.active.clear();
  s.pending.clear();
  s.hasPending = false;
  s.loaded.clear();
  s.templates.clear();
}

Template::Template(std::string n, std::shared_ptr<const json> d) : Asset(std::move(n)), data_(std::move(d)) {}

std::shared_ptr<Template> Template::LoadAsset(const std::string& name) {
  auto& cache = S().templates;
  // "Door" and "door" share one entry. Failed lookups are not stored, so a later call tries the
  // file again.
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
  // The parsed data is shared and constant, so a template still held elsewhere stays usable after
  // Reset empties the cache.
  auto t = std::make_shared<Template>(file, std::make_shared<const json>(std::move(*data)));
  cache[key] = t;
  return t;
}

namespace {
// Builds one object tree and brings it to life. A null pos or rot keeps the value from the data; a
// given one is set before activation, so creation steps see it.
GameObject* InstantiateJson(const json& data, const std::string& source, Transform* parent,
                            const Vector3* pos, const Quaternion* rot) {
  LoadContext ctx;
  ctx.source = source;
  GameObject* g = SceneLoader::BuildObject(data, nullptr, ctx);
  if (!g) return nullptr;
  if (pos) g->transform()->localPosition = *pos;
  if (rot) g->transform()->localRotation = *rot;
  ctx.roots.push_back(g);
  // Built as a root so that its own references resolve, then placed under the parent.
  World::Adopt(g);
  // Moved out before the loop so that a step adding to the context cannot disturb the iteration.
  // These steps finish before the object is activated.
  auto deferred = std::move(ctx.deferred);
  for (auto& d : deferred) d();
  // The second argument is true exactly when the caller gave a position.
  if (parent) g->transform()->SetParent(parent, pos != nullptr);
  World::Activate(g);
  return g;
}

// Writes the object, its components and, by recursion, its children. Only the fields listed in a
// component's type information are written, so other members do not reach a copy.
json Serialize(const GameObject& o) {
  json j;
  j["name"] = o.name;
  j["tag"] = o.tag;
  j["layer"] = o.layer;
  j["active"] = o.activeSelf();
  const Transform* t = o.transform();
  j["position"] = FieldCodec<Vector3>::Write(t->localPosition);
  j["rotation"] = FieldCodec<Quaternion>::Write(t->localRotation);
  j["scale"] = FieldCodec<Vector3>::Write(t->localScale);
  json comps = json::array();
  for (const auto& c : o.components()) {
    json cj;
    cj["type"] = c->type().name;
    cj["enabled"] = c->enabled();
    // Goes from the component's own type up through its bases. The contains test lets the most
    // derived field win when a base has one of the same name, and protects "type" and "enabled"
    // written above.
    for (const TypeInfo* ti = &c->type(); ti; ti = ti->base)
      for (const auto& f : ti->fields)
        if (!cj.contains(f.name)) cj[f.name] = f.get(*c);
    comps.push_back(cj);
  }
  j["components"] = comps;
  json kids = json::array();
  for (const Transform* ch : t->children()) kids.push_back(Serialize(*ch->gameObject()));
  j["children"] = kids;
  return j;
}
}  // namespace

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
  return InstantiateJson(tmpl.data(), "template " + tmpl.name, parent, nullptr, nullptr);
}
GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
  return InstantiateJson(tmpl.data(), "template " + tmpl.name, parent, &position, &rotation);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  GameObject* g = InstantiateJson(Serialize(original), "copy of " + original.name, parent, nullptr, nullptr);
  // Renamed after activation, so creation steps run under the original's name. Copying "Crate"
  // gives "Crate(Clone)", and copying that gives "Crate(Clone)(Clone)".
  if (g) g->name = original.name + "(Clone)";
  return g;
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* g = InstantiateJson(Serialize(original), "copy of " + original.name, parent, &position, &rotation);
  if (g) g->name = original.name + "(Clone)";
  return g;
}

}  // namespace engine
