#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Template;
void DontDestroyOnLoad(GameObject* obj);

// An object of the world: name, tag, layer, active flag, transform and components.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Kept across scene loads (set on the root by DontDestroyOnLoad).
  bool keptAcrossLoads() const { return keep_; }
  // Marked for removal at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  // It or one of its parents is marked for removal: finds no longer return it.
  bool IsMarkedForRemoval() const;

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // By registered type name (base names match too).
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method named `message` on every component that answers it. The name may
  // come as a MessageKey looked up once, for a call site that sends it often.
  void SendMessage(MessageKey message, const Value& arg = {},
                   SendMessageOptions opt = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view message, const Value& arg = {},
                   SendMessageOptions opt = SendMessageOptions::RequireReceiver) {
    SendMessage(MessageKey(message), arg, opt);
  }
  // Also reaches every active descendant.
  void BroadcastMessage(MessageKey message, const Value& arg = {},
                        SendMessageOptions opt = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view message, const Value& arg = {},
                        SendMessageOptions opt = SendMessageOptions::RequireReceiver) {
    BroadcastMessage(MessageKey(message), arg, opt);
  }
  // This object and then each of its parents.
  void SendMessageUpwards(MessageKey message, const Value& arg = {},
                          SendMessageOptions opt = SendMessageOptions::RequireReceiver);
  void SendMessageUpwards(std::string_view message, const Value& arg = {},
                          SendMessageOptions opt = SendMessageOptions::RequireReceiver) {
    SendMessageUpwards(MessageKey(message), arg, opt);
  }

  // Finds an active object by name or by a path from a root ("Spawners/spawner1").
  // Finds skip objects marked for removal, so a replacement made in the same frame is found.
  static GameObject* Find(std::string_view path);
  // Active objects with the tag, in creation order.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject* obj);
  void SetActiveInHierarchy(bool on);
  // Turns whole trees on: first the active flag of every object that is now active in the
  // hierarchy, then the components' Awake and OnEnable, object by object in tree order.
  static void SwitchOn(const std::vector<GameObject*>& tops);
  void WakeComponents();
  std::string Path() const;

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the world takes the object in
  bool destroying_ = false;
  bool keep_ = false;  // kept across scene loads
  bool inWorld_ = false;
  bool removing_ = false;  // its disable and destroy steps are running (DestroyNow)
  long createdOrder_ = 0;
  // Where the world lists it, so a removal never searches: its slot among all objects and
  // among the roots (-1 while it has a parent).
  size_t worldSlot_ = 0;
  long rootSlot_ = -1;
};

// Creates an empty active object at the root of the world.
GameObject* CreateGameObject(std::string name = "GameObject");
// Copies a template or an object (with its children and field values) into the world.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Removes at the end of this frame, or after `delay` seconds of game time.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* comp, float delay = 0);
// Removes now, running the disable and destroy steps before returning.
void DestroyImmediate(GameObject* obj);
// Keeps a root object (or the root of the object) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> r;
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) r.push_back(p);
  return r;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* p = GetComponent<T>()) return p;
  for (Transform* ch : transform_.children())
    if (T* p = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> r;
  if (!includeInactive && !activeInHierarchy_) return r;
  for (T* p : GetComponents<T>()) r.push_back(p);
  for (Transform* ch : transform_.children())
    for (T* p : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) r.push_back(p);
  return r;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* p = t->gameObject()->GetComponent<T>()) return p;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
