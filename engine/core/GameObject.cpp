#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
  // Components go first; they may still look at their object while being deleted.
  components_.clear();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (!inWorld_) return;
  Transform* p = transform_.parent();
  bool parentActive = !p || p->gameObject()->activeInHierarchy_;
  SetActiveInHierarchy(parentActive && on);
}

void GameObject::SetActiveInHierarchy(bool on) {
  if (activeInHierarchy_ == on) return;
  activeInHierarchy_ = on;
  Ref<GameObject> self(this);
  // Walks a snapshot: steps may add or remove components meanwhile, which would make an
  // index walk skip one. Components added by an Awake get their own steps from AddComponent.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (const auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    // A step may flip the object back; the nested call then did the rest.
    if (activeInHierarchy_ != on) return;
    Component* c = r.Get();
    if (!c) continue;
    if (on) {
      World::AwakeComponent(c);
      if (!self) return;
      if (r && c->enabled_ && activeInHierarchy_) World::EnableComponent(c);
    } else {
      World::DisableComponent(c);
    }
    if (!self) return;
  }
  if (activeInHierarchy_ != on) return;
  if (!on) TaskScheduler::StopAllOf(this);
  // Children follow, each by its own flag.
  std::vector<Ref<GameObject>> kids;
  for (Transform* ch : transform_.children()) kids.push_back(ch->gameObject());
  for (auto& k : kids) {
    if (GameObject* g = k.Get())
      if (g->transform()->parent() == &transform_)
        g->SetActiveInHierarchy(activeInHierarchy_ && g->activeSelf_);
    if (!self || activeInHierarchy_ != on) return;
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("AddComponent: " + type.name + " cannot be created");
    return nullptr;
  }
  Component* c = type.create();
  c->gameObject_ = this;
  c->type_ = &type;
  components_.emplace_back(c);
  if (inWorld_ && activeInHierarchy_) {
    Ref<Component> r(c);
    World::AwakeComponent(c);
    if (r && c->enabled_ && activeInHierarchy_) World::EnableComponent(c);
  }
  return c;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().IsA(typeName)) return c.get();
  return nullptr;
}

namespace {
void Dispatch(const std::vector<Ref<GameObject>>& targets, std::string_view message,
              const Value& arg, SendMessageOptions opt, const std::string& origin) {
  int id = MessageId(message);
  bool answered = false;
  std::vector<Ref<Component>> receivers;
  for (const auto& t : targets) {
    GameObject* go = t.Get();
    if (!go || !go->activeInHierarchy()) continue;
    receivers.clear();
    for (const auto& c : go->components())
      if (c->enabled() && c->type().FindMessage(id)) receivers.push_back(c.get());
    // Receivers may destroy or deactivate objects: each one is checked again.
    for (auto& r : receivers) {
      Component* c = r.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      answered = true;
      (*c->type().FindMessage(id))(*c, arg);
    }
  }
  if (!answered && opt == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(message) + " has no receiver! (" + origin + ")");
}
}  // namespace

void GameObject::SendMessage(std::string_view message, const Value& arg, SendMessageOptions opt) {
  SendMessage(MessageId(message), message, arg, opt);
}

void GameObject::SendMessage(int id, std::string_view message, const Value& arg,
                             SendMessageOptions opt) {
  // Fast path for the common single-object send: no target list to build.
  bool answered = false;
  if (activeInHierarchy_) {
    Component* only = nullptr;
    const MessageHandler* handler = nullptr;
    int count = 0;
    for (const auto& c : components_)
      if (c->enabled_)
        if (const MessageHandler* h = c->type().FindMessage(id)) {
          only = c.get();
          handler = h;
          ++count;
        }
    if (count == 1) {
      answered = true;
      (*handler)(*only, arg);
    } else if (count > 1) {
      Dispatch({Ref<GameObject>(this)}, message, arg, opt, name);
      return;
    }
  }
  if (!answered && opt == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(message) + " has no receiver! (" + name + ")");
}

void GameObject::BroadcastMessage(std::string_view message, const Value& arg,
                                  SendMessageOptions opt) {
  std::vector<Ref<GameObject>> targets;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy_) continue;
    targets.push_back(g);
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  Dispatch(targets, message, arg, opt, name);
}

void GameObject::SendMessageUpwards(std::string_view message, const Value& arg,
                                    SendMessageOptions opt) {
  std::vector<Ref<GameObject>> targets;
  for (Transform* t = &transform_; t; t = t->parent()) targets.push_back(t->gameObject());
  Dispatch(targets, message, arg, opt, name);
}

bool GameObject::IsMarkedForRemoval() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject()->destroying_) return true;
  return false;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    p = t->gameObject()->name + "/" + p;
  return p;
}

GameObject* GameObject::Find(std::string_view path) {
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* g : World::Objects())
      if (g && g->activeInHierarchy_ && g->name == path && !g->IsMarkedForRemoval()) return g;
    return nullptr;
  }
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : World::Roots()) {
    if (r->name != first || r->destroying_) continue;
    Transform* t = r->transform()->Find(path.substr(slash + 1));
    if (t && t->gameObject()->activeInHierarchy_ && !t->gameObject()->IsMarkedForRemoval())
      return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  for (GameObject* g : World::Objects())
    if (g && g->activeInHierarchy_ && g->tag == t && !g->IsMarkedForRemoval()) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> r;
  for (GameObject* g : World::Objects())
    if (g && g->activeInHierarchy_ && g->tag == t && !g->IsMarkedForRemoval()) r.push_back(g);
  return r;
}

GameObject* CreateGameObject(std::string name) {
  auto* g = new GameObject(std::move(name));
  World::Adopt(g);
  World::Activate(g);
  return g;
}

void Destroy(GameObject* obj, float delay) { World::MarkDestroy(obj, delay); }
void Destroy(Component* comp, float delay) { World::MarkDestroy(comp, delay); }
void DestroyImmediate(GameObject* obj) {
  if (obj) World::DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  obj->transform()->root()->gameObject()->keep_ = true;
}

}  // namespace engine
