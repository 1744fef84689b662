#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {

// The components of one step and priority, in the order they started. Whether each may
// step now (enabled, on an object active in the hierarchy) is kept beside it, so the frame
// walks one array and touches only the components that step.
struct Entry {
  Component* c = nullptr;
  bool live = false;
};
struct Bucket {
  int priority = 0;
  std::vector<Entry> list;
  bool holes = false;
};

struct State {
  // Creation order and root order. A removal leaves a null slot; the lists close up when
  // next read, so removing any number of objects costs time in proportion to their number.
  std::vector<GameObject*> objects;
  bool objectHoles = false;
  std::vector<GameObject*> roots;
  bool rootHoles = false;
  std::vector<Ref<Component>> pendingStart;
  std::vector<Bucket> update, late, gui;
  long createdCounter = 0;
  std::vector<std::pair<Ref<GameObject>, double>> delayedObjects;
  std::vector<std::pair<Ref<Component>, double>> delayedComponents;
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<std::function<void()>> startHooks, endHooks;
  bool inFrame = false;
  int stepDepth = 0;  // component steps and task bodies running (nested calls count)
};

State& S() {
  static State s;
  return s;
}

World::FrameStages& Stages() {
  static World::FrameStages stages;
  return stages;
}

Bucket& BucketFor(std::vector<Bucket>& buckets, int priority) {
  auto it = std::lower_bound(buckets.begin(), buckets.end(), priority,
                             [](const Bucket& b, int p) { return b.priority < p; });
  if (it == buckets.end() || it->priority != priority)
    it = buckets.insert(it, Bucket{priority, {}, false});
  return *it;
}

void Unlist(std::vector<Bucket>& buckets, Component* c, int& slot) {
  if (slot < 0) return;
  Bucket& b = BucketFor(buckets, c->type().priority);
  if (slot < static_cast<int>(b.list.size()) && b.list[slot].c == c) b.list[slot] = {};
  b.holes = true;
  slot = -1;
}

template <class SlotOf>
void Compact(std::vector<Bucket>& buckets, SlotOf slotOf) {
  for (Bucket& b : buckets) {
    if (!b.holes) continue;
    size_t w = 0;
    for (size_t r = 0; r < b.list.size(); ++r)
      if (Component* c = b.list[r].c) {
        b.list[w] = b.list[r];
        slotOf(c) = static_cast<int>(w);
        ++w;
      }
    b.list.resize(w);
    b.holes = false;
  }
}

void RunStarts() {
  State& s = S();
  std::vector<Ref<Component>> batch;
  batch.swap(s.pendingStart);
  for (auto& r : batch) {
    Component* c = r.Get();
    if (!c) continue;
    if (!c->isActiveAndEnabled() || c->gameObject()->IsDestroying()) {
      s.pendingStart.push_back(r);  // starts when first enabled
      continue;
    }
    World::StartComponent(c);
  }
}

}  // namespace

void World::StartComponent(Component* c) {
  if (c->started_) return;
  c->started_ = true;
  Ref<Component> self(c);
  {
    StepScope step;
    c->Start();
  }
  // Start may have removed the component or its object, at once or at the frame end.
  if (!self || c->gameObject()->IsDestroying()) return;
  State& s = S();
  bool live = c->enabled_ && c->gameObject_->activeInHierarchy_;
  auto list = [&](std::vector<Bucket>& buckets, int& slot) {
    Bucket& b = BucketFor(buckets, c->type().priority);
    slot = static_cast<int>(b.list.size());
    b.list.push_back({c, live});
  };
  if (c->type().hasUpdate && c->updateSlot_ < 0) list(s.update, c->updateSlot_);
  if (c->type().hasLateUpdate && c->lateSlot_ < 0) list(s.late, c->lateSlot_);
  if (c->type().hasOnGUI && c->guiSlot_ < 0) list(s.gui, c->guiSlot_);
}

void World::RefreshSteps(Component* c) {
  State& s = S();
  bool live = c->enabled_ && c->gameObject_->activeInHierarchy_;
  for (auto [buckets, slot] : {std::pair{&s.update, c->updateSlot_},
                               std::pair{&s.late, c->lateSlot_}, std::pair{&s.gui, c->guiSlot_}})
    if (slot >= 0)
      BucketFor(*buckets, c->type().priority).list[static_cast<size_t>(slot)].live = live;
}

bool World::InFrame() { return S().inFrame; }
bool World::InStep() { return S().stepDepth > 0; }
World::StepScope::StepScope() { ++S().stepDepth; }
World::StepScope::~StepScope() { --S().stepDepth; }

size_t World::TaskCount() { return TaskScheduler::Count(); }

namespace {
// Closes up the null slots of a list, telling each object its new slot.
template <class SlotOf>
void CloseUp(std::vector<GameObject*>& list, bool& holes, SlotOf slotOf) {
  if (!holes) return;
  size_t w = 0;
  for (GameObject* g : list)
    if (g) {
      slotOf(g) = static_cast<std::remove_reference_t<decltype(slotOf(g))>>(w);
      list[w++] = g;
    }
  list.resize(w);
  holes = false;
}

}  // namespace

void World::AddRoot(GameObject* obj) {
  State& s = S();
  obj->rootSlot_ = static_cast<long>(s.roots.size());
  s.roots.push_back(obj);
}

void World::DropRoot(GameObject* obj) {
  State& s = S();
  if (obj->rootSlot_ < 0) return;
  s.roots[static_cast<size_t>(obj->rootSlot_)] = nullptr;
  obj->rootSlot_ = -1;
  s.rootHoles = true;
}

std::vector<GameObject*>& World::roots() {
  State& s = S();
  CloseUp(s.roots, s.rootHoles, [](GameObject* g) -> long& { return g->rootSlot_; });
  return s.roots;
}
std::vector<GameObject*>& World::objects() {
  State& s = S();
  CloseUp(s.objects, s.objectHoles, [](GameObject* g) -> size_t& { return g->worldSlot_; });
  return s.objects;
}

void World::AddFrameStartHook(std::function<void()> hook) {
  S().startHooks.push_back(std::move(hook));
}
void World::AddFrameEndHook(std::function<void()> hook) { S().endHooks.push_back(std::move(hook)); }

void World::Adopt(GameObject* obj) {
  State& s = S();
  if (obj->inWorld_) return;
  obj->inWorld_ = true;
  obj->createdOrder_ = ++s.createdCounter;
  obj->worldSlot_ = s.objects.size();
  s.objects.push_back(obj);
  if (!obj->transform()->parent()) AddRoot(obj);
  for (Transform* ch : obj->transform()->children()) Adopt(ch->gameObject());
}

void World::OnParentChanged(GameObject* obj, bool wasRoot) {
  if (!obj->inWorld_) return;
  bool isRoot = obj->transform()->parent() == nullptr;
  if (wasRoot && !isRoot) DropRoot(obj);
  if (!wasRoot && isRoot) AddRoot(obj);
  Transform* p = obj->transform()->parent();
  bool parentActive = !p || p->gameObject()->activeInHierarchy();
  obj->SetActiveInHierarchy(parentActive && obj->activeSelf());
}

int World::RootIndex(const GameObject* obj) {
  roots();  // closed up, so the slot is the index
  return obj->rootSlot_ < 0 ? static_cast<int>(S().roots.size()) : static_cast<int>(obj->rootSlot_);
}

void World::Activate(GameObject* obj) { Activate(std::vector<GameObject*>{obj}); }

void World::Activate(const std::vector<GameObject*>& tops) {
  std::vector<GameObject*> on;
  for (GameObject* obj : tops) {
    Transform* p = obj->transform()->parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy();
    if (parentActive && obj->activeSelf() && !obj->activeInHierarchy()) on.push_back(obj);
  }
  GameObject::SwitchOn(on);
}

void World::AwakeComponent(Component* c) {
  if (c->awoken_) return;
  c->awoken_ = true;
  S().pendingStart.push_back(c);
  StepScope step;
  c->Awake();
}

void World::EnableComponent(Component* c) {
  if (c->enabledCalled_) return;
  c->enabledCalled_ = true;
  StepScope step;
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  StepScope step;
  c->OnDisable();
}

void World::MarkDestroy(GameObject* obj, float delay) {
  if (!obj) return;
  State& s = S();
  if (delay > 0) {
    s.delayedObjects.push_back({obj, Time::timeAsDouble() + delay});
    return;
  }
  if (obj->destroying_) return;
  obj->destroying_ = true;
  s.destroyQueue.push_back(obj);
  // Outside a frame, at once; from inside a step, at the end of the next frame (or of the
  // scene load that ran the step), as inside a frame.
  if (!s.inFrame && s.stepDepth == 0) ProcessDestroyQueue();
}

void World::MarkDestroy(Component* c, float delay) {
  if (!c) return;
  // Its object is already going (an OnDestroy tidying up a sibling): it goes with it.
  if (c->gameObject_->removing_) return;
  State& s = S();
  if (delay > 0) {
    s.delayedComponents.push_back({c, Time::timeAsDouble() + delay});
    return;
  }
  s.componentDestroyQueue.push_back(c);
  if (!s.inFrame && s.stepDepth == 0) ProcessDestroyQueue();
}

void World::DestroyComponentNow(Component* c) {
  State& s = S();
  if (c->gameObject_->removing_) return;
  Ref<Component> self(c);
  // Its own steps may remove its object (and so the component) before we get here.
  if (c->gameObject()->activeInHierarchy() && c->enabled_) DisableComponent(c);
  if (!self) return;
  TaskScheduler::StopAll(c);
  if (c->awoken_) {
    StepScope step;
    c->OnDestroy();
  }
  if (!self) return;
  Unlist(s.update, c, c->updateSlot_);
  Unlist(s.late, c, c->lateSlot_);
  Unlist(s.gui, c, c->guiSlot_);
  auto& comps = c->gameObject_->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) {
      comps.erase(it);  // deletes c
      break;
    }
}

void World::DestroyNow(GameObject* obj) {
  State& s = S();
  // A disable or destroy step asking for the same object again must not delete it twice.
  if (obj->removing_) return;
  obj->removing_ = true;
  obj->destroying_ = true;
  if (obj->activeInHierarchy_) obj->SetActiveInHierarchy(false);
  TaskScheduler::StopAllOf(obj);
  // Children first, then this object's components.
  auto& kids = obj->transform()->children_;
  for (;;) {
    GameObject* next = nullptr;
    for (auto it = kids.rbegin(); it != kids.rend() && !next; ++it)
      if (!(*it)->gameObject()->removing_) next = (*it)->gameObject();
    if (!next) break;
    DestroyNow(next);
  }
  // What is left is being removed further up the call stack and finishes there.
  while (!kids.empty()) kids.back()->DetachFromParent();
  // By index: an OnDestroy may add a component (the list can grow while we walk it).
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* comp = obj->components_[i].get();
    if (comp->awoken_) {
      StepScope step;
      comp->OnDestroy();
    }
    Unlist(s.update, comp, comp->updateSlot_);
    Unlist(s.late, comp, comp->lateSlot_);
    Unlist(s.gui, comp, comp->guiSlot_);
  }
  bool wasRoot = obj->transform()->parent() == nullptr;
  obj->transform()->DetachFromParent();
  if (obj->inWorld_) {
    if (wasRoot) DropRoot(obj);
    s.objects[obj->worldSlot_] = nullptr;
    s.objectHoles = true;
  }
  delete obj;
}

void World::ProcessDestroyQueue() {
  State& s = S();
  double now = Time::timeAsDouble();
  auto due = [&](auto& list, auto& queue) {
    for (size_t i = 0; i < list.size();) {
      if (list[i].second <= now) {
        queue.push_back(list[i].first);
        list.erase(list.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  };
  due(s.delayedObjects, s.destroyQueue);
  due(s.delayedComponents, s.componentDestroyQueue);
  while (!s.componentDestroyQueue.empty() || !s.destroyQueue.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(s.componentDestroyQueue);
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(s.destroyQueue);
    for (auto& r : objs)
      if (GameObject* o = r.Get()) DestroyNow(o);
  }
  Compact(s.update, [](Component* c) -> int& { return c->updateSlot_; });
  Compact(s.late, [](Component* c) -> int& { return c->lateSlot_; });
  Compact(s.gui, [](Component* c) -> int& { return c->guiSlot_; });
}

void World::Frame(float realDelta) {
  State& s = S();
  Time::Advance(realDelta);
  s.inFrame = true;
  const FrameStages& stages = Stages();
  if (stages.beginInput) stages.beginInput();
  // By index, and each hook copied: a hook may add another (the list can grow).
  for (size_t i = 0; i < s.startHooks.size(); ++i) {
    auto h = s.startHooks[i];
    h();
  }
  RunStarts();
  for (size_t bi = 0; bi < s.update.size(); ++bi) {
    auto& list = s.update[bi].list;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].live) list[i].c->Update();
    }
  }
  if (stages.stepSystems) stages.stepSystems();
  for (size_t bi = 0; bi < s.late.size(); ++bi) {
    auto& list = s.late[bi].list;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].live) list[i].c->LateUpdate();
    }
  }
  TaskScheduler::Run(false);
  // The overlay pass: what OnGUI steps draw over the screen this frame.
  if (stages.beginOverlay) stages.beginOverlay();
  for (size_t bi = 0; bi < s.gui.size(); ++bi) {
    auto& list = s.gui[bi].list;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].live) list[i].c->OnGUI();
    }
  }
  TaskScheduler::Run(true);
  ProcessDestroyQueue();
  if (stages.loadPendingScene) {
    stages.loadPendingScene();
    ProcessDestroyQueue();
  }
  if (stages.endInput) stages.endInput();
  s.inFrame = false;
  for (size_t i = 0; i < s.endHooks.size(); ++i) {
    auto h = s.endHooks[i];
    h();
  }
}

namespace {
long resets = 0;
}
long World::resetCount() { return resets; }

void World::Reset() {
  ++resets;
  State& s = S();
  s.inFrame = true;  // so destruction below does not recurse into the queue
  // From the back, where a removal leaves its null; roots made by destroy steps go too.
  while (!s.roots.empty()) {
    if (GameObject* r = s.roots.back())
      DestroyNow(r);
    else
      s.roots.pop_back();
  }
  TaskScheduler::Reset();
  s = State{};
}

void World::SetFrameStages(const FrameStages& stages) { Stages() = stages; }

}  // namespace engine
