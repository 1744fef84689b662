/*
 * Switches object trees on and off, and sends messages and finds through the hierarchy. SetActive
 * records the object's own flag, then derives activeInHierarchy_ from the parent and lets
 * SetActiveInHierarchy or SwitchOn carry the change down the tree. Component steps and message
 * handlers can delete, move or switch objects in the middle of a walk, so walks that run several
 * of them work on Ref snapshots and test the state again between calls. The steps themselves,
 * registration and removal go through World.
 */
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
  // Outside the world only the object's own flag is kept; the hierarchy flag stays as it is and no
  // step runs.
  if (!inWorld_) return;
  Transform* p = transform_.parent();
  bool parentActive = !p || p->gameObject()->activeInHierarchy_;
  SetActiveInHierarchy(parentActive && on);
}

void GameObject::SetActiveInHierarchy(bool on) {
  if (activeInHierarchy_ == on) return;
  if (on) {
    SwitchOn({this});
    return;
  }
  // Cleared before any step runs: a step that switches the object back on sets it again, and the
  // checks below detect that and stop.
  activeInHierarchy_ = false;
  for (const auto& c : components_) World::RefreshSteps(c.get());
  Ref<GameObject> self(this);
  // Walks a snapshot: steps may add or remove components meanwhile, which would make an
  // index walk skip one.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (const auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    // A step may switch the object back on; that call did the rest.
    if (activeInHierarchy_) return;
    if (Component* c = r.Get()) World::DisableComponent(c);
    if (!self) return;
  }
  if (activeInHierarchy_) return;
  TaskScheduler::StopAllOf(this);
  // Children follow.
  std::vector<Ref<GameObject>> kids;
  // The children's activeSelf_ is left as it is, so a later SwitchOn brings back just those that
  // were on by themselves.
  for (Transform* ch : transform_.children()) kids.push_back(ch->gameObject());
  for (auto& k : kids) {
    // A step may have deleted this child or moved it to another parent, whose state then decides.
    if (GameObject* g = k.Get())
      if (g->transform()->parent() == &transform_) g->SetActiveInHierarchy(false);
    if (!self || activeInHierarchy_) return;
  }
}

void GameObject::SwitchOn(const std::vector<GameObject*>& tops) {
  std::vector<Ref<GameObject>> order;
  std::vector<GameObject*> stack;
  for (GameObject* top : tops) {
    stack.push_back(top);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Already on, so its subtree is not walked either; this also drops a top met earlier under
      // another top.
      if (g->activeInHierarchy_) continue;
      g->activeInHierarchy_ = true;
      for (const auto& c : g->components_) World::RefreshSteps(c.get());
      order.emplace_back(g);
      const auto& ch = g->transform_.children();
      // Pushed last to first so that the first child is popped first: A with children B and C, and
      // D under B, gives A, B, D, C.
      for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if ((*it)->gameObject()->activeSelf_) stack.push_back((*it)->gameObject());
    }
  }
  // Starts after the flags of all the trees are set, so the first Awake already sees objects as
  // active whose own steps come later.
  for (auto& r : order) {
    GameObject* g = r.Get();
    // A step before may have switched it off again (and maybe on: the steps are done once).
    if (g && g->activeInHierarchy_) g->WakeComponents();
  }
}

void GameObject::WakeComponents() {
  Ref<GameObject> self(this);
  // A snapshot, as above. Components added by an Awake get their own steps from AddComponent.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (const auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    if (!activeInHierarchy_) return;  // switched off by a step; that call did the rest
    Component* c = r.Get();
    if (!c) continue;
    World::AwakeComponent(c);
    if (!self) return;
    // Awake may have deleted or disabled the component or switched the object off; c is used only
    // while r still holds it.
    if (r && c->enabled_ && activeInHierarchy_) World::EnableComponent(c);
    if (!self) return;
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("AddComponent: " + type.name + " cannot be created");
    return nullptr;
  }
  Component* c = type.create();
  // Both fields are set after create() returns, so a component's constructor still sees a null
  // gameObject(); setup that needs the object or its other components belongs in Awake.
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
// The enabled components of `go` that answer the message, in component order.
void GatherReceivers(GameObject* go, int id, std::vector<Ref<Component>>& out) {
  for (const auto& c : go->components())
    if (c->enabled() && c->type().FindMessage(id)) out.emplace_back(c.get());
}

// Calls each receiver still there, enabled and on an active object: receivers may destroy
// or deactivate objects during the call. True when one answered.
bool Deliver(const std::vector<Ref<Component>>& receivers, int id, const Value& arg) {
  bool answered = false;
  for (const auto& r : receivers) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const MessageHandler* h = c->type().FindMessage(id);
    if (!h) continue;
    answered = true;
    (*h)(*c, arg);
  }
  return answered;
}

void NoReceiver(MessageKey message, SendMessageOptions opt, const std::string& origin) {
  if (opt == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + message.name() + " has no receiver! (" + origin + ")");
}
}  // namespace

void GameObject::SendMessage(MessageKey message, const Value& arg, SendMessageOptions opt) {
  const int id = message.id();
  if (activeInHierarchy_) {
    // The common case, one receiver: no list to build.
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
    // Called after the loop, so the handler may add or remove components without upsetting the
    // iteration, and no member is read once it returns.
    if (count == 1) {
      (*handler)(*only, arg);
      return;
    }
    if (count > 1) {
      std::vector<Ref<Component>> receivers;
      GatherReceivers(this, id, receivers);
      if (Deliver(receivers, id, arg)) return;
    }
  }
  NoReceiver(message, opt, name);
}

void GameObject::BroadcastMessage(MessageKey message, const Value& arg, SendMessageOptions opt) {
  const int id = message.id();
  std::vector<Ref<Component>> receivers;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy_) continue;
    GatherReceivers(g, id, receivers);
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  // The list is complete before the first call, so components added by a receiver do not get this
  // message.
  if (!Deliver(receivers, id, arg)) NoReceiver(message, opt, name);
}

void GameObject::SendMessageUpwards(MessageKey message, const Value& arg, SendMessageOptions opt) {
  // Each object's receivers are gathered as the message reaches it.
  const int id = message.id();
  std::vector<Ref<GameObject>> chain;
  // The chain is fixed here, so a receiver that changes parents does not alter the route. An
  // inactive object is passed over, and the climb goes on above it.
  for (Transform* t = &transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
  bool answered = false;
  std::vector<Ref<Component>> receivers;
  for (const auto& r : chain) {
    GameObject* g = r.Get();
    if (!g || !g->activeInHierarchy_) continue;
    receivers.clear();
    GatherReceivers(g, id, receivers);
    // Deliver stands first because || would skip it once an earlier object had answered.
    answered = Deliver(receivers, id, arg) || answered;
  }
  if (!answered) NoReceiver(message, opt, name);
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
  // The leading slash is dropped, so "/Player" searches objects at every depth by name, while
  // "/A/B/C" takes A as the root and looks up "B/C" below it.
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* g : World::Objects())
      if (g && g->activeInHierarchy_ && g->name == path && !g->IsMarkedForRemoval()) return g;
    return nullptr;
  }
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : World::Roots()) {
    // Root names may repeat, so a root without a match below it does not end the search.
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

// The result holds plain pointers, so it must not be kept past a call that may delete objects.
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
