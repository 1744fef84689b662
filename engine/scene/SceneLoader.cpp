/*
 * Turns scene and template JSON into object trees, and live trees back into JSON for copying. A
 * scene load runs in order: ParseText, then BuildScene, which builds the trees and collects their
 * roots in a LoadContext, then Finish, which adopts the roots, runs the deferred steps and
 * activates. A copy goes from WriteCopy through BuildObject to MapCopy, with exact tokens in place
 * of names. The copy state and nesting counters are static and unlocked, so loads and copies must
 * not run on several threads at once.
 */
#include "engine/scene/SceneLoader.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace engine {

using nlohmann::json;

namespace {
// Set while WriteCopy runs: references are written as exact-object tokens, which no
// scene or template file holds (names never start with this control character).
bool writingCopy = false;
// After this mark comes either "slot:generation" for an object or "a" and an index into
// CopiedAssets for an asset.
constexpr char kExactRef = '\x01';
std::unordered_map<const GameObject*, GameObject*>& CopyMap() {
  static std::unordered_map<const GameObject*, GameObject*> m;
  return m;
}

// Holds a share of each asset a copy names, so its token stays good until the list is cleared.
std::vector<std::shared_ptr<Asset>>& CopiedAssets() {
  static std::vector<std::shared_ptr<Asset>> a;
  return a;
}

void MapTree(const GameObject& original, GameObject& copy) {
  CopyMap()[&original] = &copy;
  const auto& a = original.transform()->children();
  const auto& b = copy.transform()->children();
  // Children are paired by index, which relies on BuildObject making them in the order Serialize
  // wrote them. The shorter list ends the walk, since children past the depth limit are not built.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    MapTree(*a[i]->gameObject(), *b[i]->gameObject());
}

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
    // Goes from the component's own type up through its bases; the first value under a name stays,
    // so a derived field wins over a base field of the same name, and "type" and "enabled" are not
    // overwritten.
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

// Reads the two numbers after the mark, so "12:3" means slot 12, generation 3. While a copy is
// mapped, an original inside the copied tree gives its counterpart; an object outside it gives
// itself.
GameObject* ExactObject(const std::string& token) {
  unsigned long slot = 0, gen = 0;
  if (std::sscanf(token.c_str() + 1, "%lu:%lu", &slot, &gen) != 2) return nullptr;
  auto* g = dynamic_cast<GameObject*>(
      Object::Lookup(static_cast<uint32_t>(slot), static_cast<uint32_t>(gen)));
  if (!g) return nullptr;
  auto it = CopyMap().find(g);
  return it == CopyMap().end() ? g : it->second;
}

// A field that is unknown or refuses its value is logged and skipped, so the rest of the component
// still loads.
void ApplyComponentFields(Component* c, const json& j, LoadContext& ctx) {
  for (auto& [key, val] : j.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (val.is_boolean()) c->SetEnabled(val.get<bool>());
      continue;
    }
    const FieldInfo* f = c->type().FindField(key);
    if (!f) {
      ctx.Error(c->type().name + " has no field \"" + key + "\"");
      continue;
    }
    if (!f->set(*c, val, ctx)) ctx.Error("bad value for " + c->type().name + "." + key);
  }
}

// Per-instance changes to an object's components: {"Type": {"field": value}}.
void ApplyOverride(GameObject* go, const json& types, LoadContext& ctx) {
  if (!types.is_object()) {
    ctx.Error("override of " + go->name + " is not a JSON object");
    return;
  }
  for (auto& [typeName, fields] : types.items()) {
    Component* c = go->GetComponent(typeName);
    if (!c) {
      ctx.Error("override: no " + typeName + " on " + go->name);
      continue;
    }
    if (!fields.is_object()) {
      ctx.Error("override: the fields of " + typeName + " on " + go->name + " are not an object");
      continue;
    }
    GameObject* prevOwner = ctx.owner;
    // Resolve reads ctx.owner for "." and "./" paths, so it must be the object being changed; the
    // earlier owner is put back for the caller.
    ctx.owner = go;
    ApplyComponentFields(c, fields, ctx);
    ctx.owner = prevOwner;
  }
}

// The first object called `name` in a depth-first walk that starts at the top (the back)
// of `stack` and takes each object's children in their order.
GameObject* FindDepthFirst(std::vector<GameObject*> stack, const std::string& name) {
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->name == name) return g;
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return nullptr;
}

// An object of this load by name (anywhere in its trees, depth first) or by a path from
// one of its roots.
GameObject* FindInLoad(const std::string& path, const LoadContext& ctx) {
  size_t slash = path.find('/');
  if (slash != std::string::npos) {
    std::string first = path.substr(0, slash);
    // Several roots may share the name; the search goes on until one of them has the rest of the
    // path.
    for (GameObject* r : ctx.roots)
      if (r->name == first)
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    // The world is not searched here, so a scene's override reaches only objects of its own load.
    return nullptr;
  }
  return FindDepthFirst(std::vector<GameObject*>(ctx.roots.rbegin(), ctx.roots.rend()), path);
}

// The layout comes first, then the scene's objects, then its overrides, which can therefore change
// objects from both. A layout applies its own overrides inside the recursion, so the scene naming
// it has the last word.
void BuildSceneAt(const json& scene, LoadContext& ctx, int depth) {
  if (!scene.is_object()) {
    ctx.Error("a scene is not a JSON object");
    return;
  }
  if (scene.contains("layout")) {
    const json& l = scene["layout"];
    std::string file;
    if (l.is_string())
      for (const auto& n : Resources::List("layouts", ".json"))
        if (Str::EqualsIgnoreCase(n, l.get<std::string>())) file = n;
    if (file.empty()) {
      ctx.Error("no layout " + l.dump());
    } else if (depth >= SceneLoader::kMaxLayoutDepth) {
      // The scene is at depth 0 and layouts at 1 to 8, so a ninth is refused; this also stops a
      // layout that names itself.
      ctx.Error("layout \"" + file + "\" nests deeper than " +
                std::to_string(SceneLoader::kMaxLayoutDepth) + " layouts");
    } else if (auto text = Resources::LoadText("layouts/" + file)) {
      if (auto base = SceneLoader::ParseText(*text, "layouts/" + file + ".json"))
        BuildSceneAt(*base, ctx, depth + 1);
    }
  }
  if (scene.contains("objects") && scene["objects"].is_array())
    for (const json& o : scene["objects"])
      if (GameObject* g = SceneLoader::BuildObject(o, nullptr, ctx)) ctx.roots.push_back(g);
  // json keeps its keys sorted, so overrides run in path order, not in file order.
  if (scene.contains("override") && scene["override"].is_object())
    for (auto& [path, types] : scene["override"].items()) {
      if (GameObject* go = FindInLoad(path, ctx))
        ApplyOverride(go, types, ctx);
      else
        ctx.Error("override: no object \"" + path + "\"");
    }
}

// An absent key leaves the value alone, so a template's own placement stays unless the entry
// replaces it.
void ApplyTransform(GameObject* go, const json& obj, LoadContext& ctx) {
  Transform* t = go->transform();
  if (obj.contains("position") &&
      !FieldCodec<Vector3>::Read(obj["position"], t->localPosition, ctx))
    ctx.Error("bad position");
  if (obj.contains("rotation") &&
      !FieldCodec<Quaternion>::Read(obj["rotation"], t->localRotation, ctx))
    ctx.Error("bad rotation");
  if (obj.contains("scale") && !FieldCodec<Vector3>::Read(obj["scale"], t->localScale, ctx))
    ctx.Error("bad scale");
}
}  // namespace

std::optional<json> SceneLoader::ParseText(std::string_view text, const std::string& source) {
  std::string valid = Str::ToValidUtf8(text);
  // Each object level takes two JSON levels, the object and its "children" array, so 256 object
  // levels need 512; the limit of 576 leaves 64 for the rest.
  if (JsonText::Nesting(valid) > kMaxTextNesting) {
    Log::Error(source + ": nests deeper than " + std::to_string(kMaxTextNesting) + " levels");
    return std::nullopt;
  }
  json j = json::parse(valid, nullptr, false);
  if (j.is_discarded()) {
    Log::Error(source + ": not valid JSON");
    return std::nullopt;
  }
  return j;
}

// Builds one object with its subtree, under `parent` or as a root when that is null. A template
// entry first builds the template, then applies its override, and then lays the entry's own name,
// tag, layer, placement, components and children on top. The caller must still adopt and activate
// the root and run ctx.deferred.
GameObject* SceneLoader::BuildObject(const json& obj, Transform* parent, LoadContext& ctx) {
  if (!obj.is_object()) {
    ctx.Error("an object entry is not a JSON object");
    return nullptr;
  }
  // Children and templates recurse; the walks over a built tree recurse too.
  static int depth = 0;
  // A template entry counts twice while its template is built: once for itself and once for the
  // template's root.
  if (depth >= kMaxObjectDepth) {
    ctx.Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
              " levels; the deeper ones are left out");
    return nullptr;
  }
  struct Deeper {
    Deeper() { ++depth; }
    ~Deeper() { --depth; }
  } deeper;
  GameObject* go = nullptr;
  if (obj.contains("template") && obj["template"].is_string()) {
    // A template that names itself (directly or through others) would never end.
    static int nesting = 0;
    if (nesting >= 32) {
      ctx.Error("template \"" + obj["template"].get<std::string>() + "\" nests too deep");
      return nullptr;
    }
    auto tmpl = Template::LoadAsset(obj["template"].get<std::string>());
    if (!tmpl) return nullptr;
    ++nesting;
    go = BuildObject(tmpl->data(), parent, ctx);
    --nesting;
    if (!go) return nullptr;
    if (obj.contains("override") && obj["override"].is_object())
      ApplyOverride(go, obj["override"], ctx);
  } else {
    go = new GameObject();
    if (parent) go->transform()->SetParent(parent, false);
  }
  if (obj.contains("name") && obj["name"].is_string()) go->name = obj["name"].get<std::string>();
  if (obj.contains("tag") && obj["tag"].is_string()) go->tag = obj["tag"].get<std::string>();
  if (obj.contains("layer")) {
    const json& l = obj["layer"];
    if (l.is_number_integer()) {
      // Checked as 64 bits before narrowing, or 4294967297 could turn into layer 1.
      if (l.get<int64_t>() < 0 || l.get<int64_t>() > 31)
        ctx.Error("layer " + l.dump() + " is not 0-31");
      else
        go->layer = l.get<int>();
    } else if (l.is_string()) {
      int n = Layers::NameToLayer(l.get<std::string>());
      if (n < 0)
        ctx.Error("unknown layer \"" + l.get<std::string>() + "\"");
      else
        go->layer = n;
    }
  }
  if (obj.contains("active") && obj["active"].is_boolean())
    go->SetActive(obj["active"].get<bool>());
  ApplyTransform(go, obj, ctx);
  if (obj.contains("components") && obj["components"].is_array())
    for (const json& cj : obj["components"]) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        ctx.Error("a component entry has no type");
        continue;
      }
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = Registry::Find(typeName);
      if (!type) {
        ctx.Error("unknown component type \"" + typeName + "\"");
        continue;
      }
      Component* c = go->AddComponent(*type);
      if (!c) continue;
      GameObject* prevOwner = ctx.owner;
      ctx.owner = go;
      ApplyComponentFields(c, cj, ctx);
      ctx.owner = prevOwner;
    }
  if (obj.contains("children") && obj["children"].is_array())
    for (const json& ch : obj["children"]) BuildObject(ch, go->transform(), ctx);
  return go;
}

void SceneLoader::BuildScene(const json& scene, LoadContext& ctx) { BuildSceneAt(scene, ctx, 0); }

void SceneLoader::Finish(LoadContext& ctx) {
  for (GameObject* r : ctx.roots) World::Adopt(r);
  // References resolve once every object of the load is in the world.
  auto deferred = std::move(ctx.deferred);
  // The list has been moved out of ctx, so a step that adds to ctx.deferred does not upset this
  // loop, but its addition is not run.
  for (auto& d : deferred) d();
  // All of them at once: a creation step reaches any object of the scene, wherever it is.
  World::Activate(ctx.roots);
}

namespace detail {
bool WritingObjectCopy() { return writingCopy; }
std::string AssetCopyToken(std::shared_ptr<Asset> asset) {
  CopiedAssets().push_back(std::move(asset));
  return std::string(1, kExactRef) + "a" + std::to_string(CopiedAssets().size() - 1);
}
std::shared_ptr<Asset> AssetFromCopyToken(const std::string& text) {
  // The shortest token has three characters: the mark, "a" and one digit.
  if (text.size() < 3 || text[0] != kExactRef || text[1] != 'a') return nullptr;
  size_t i = 0;
  if (std::sscanf(text.c_str() + 2, "%zu", &i) != 1 || i >= CopiedAssets().size()) return nullptr;
  return CopiedAssets()[i];
}
}  // namespace detail

json SceneLoader::WriteCopy(const GameObject& original) {
  // A nested call keeps the outer call's assets and leaves the flag set, so tokens already written
  // stay valid.
  bool was = writingCopy;
  if (!was) CopiedAssets().clear();
  writingCopy = true;
  json j = Serialize(original);
  writingCopy = was;
  return j;
}

// Called with both objects after the copy is built and before its deferred steps run, then with
// nullptr once they are done, which also releases the assets.
void SceneLoader::MapCopy(const GameObject* original, GameObject* copy) {
  CopyMap().clear();
  if (original && copy)
    MapTree(*original, *copy);
  else
    CopiedAssets().clear();
}

// Tries a copy token, the owner, a path below the owner and a world path after a leading slash,
// then this load's roots, and the whole world last. So "Door/Handle" first means the child Handle
// of a root Door of this load.
GameObject* LoadContext::Resolve(const std::string& path) const {
  if (!path.empty() && path[0] == kExactRef) return ExactObject(path);
  if (path == ".") return owner;
  if (path.rfind("./", 0) == 0) {
    if (!owner) return nullptr;
    Transform* t = owner->transform()->Find(path.substr(2));
    return t ? t->gameObject() : nullptr;
  }
  if (!path.empty() && path[0] == '/') return GameObject::Find(path);
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  // A bare name may stand for any object of this load: the owner's own tree first, so
  // that each copy of a template placed in a scene finds its own parts.
  if (slash == std::string::npos) {
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    if (owner) stack.push_back(owner->transform()->root()->gameObject());
    if (GameObject* g = FindDepthFirst(std::move(stack), path)) return g;
  }
  return GameObject::Find(path);
}

void LoadContext::Error(const std::string& what) const { Log::Error(source + ": " + what); }

// Outside a copy only the name is written, so reading it back takes the first match in Resolve's
// order, which may be a namesake.
json FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& v) {
  GameObject* g = v.Get();
  if (!g) return json(nullptr);
  if (writingCopy)
    return json(std::string(1, kExactRef) + std::to_string(g->InstanceId()) + ":" +
                std::to_string(g->Generation()));
  return json(g->name);
}

}  // namespace engine
