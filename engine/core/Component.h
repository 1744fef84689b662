#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
template <class T>
class TypeBuilder;  // engine/core/Reflection.h: describes fields and messages

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Identifies a running task for StopCoroutine.
struct Coroutine {
  long id = 0;
  explicit operator bool() const { return id != 0; }
};

// A component attached to a GameObject. Steps run in this order: Awake (inside
// instantiation), OnEnable, Start (before the first Update), Update, LateUpdate,
// OnDisable, OnDestroy. OnGUI runs once a frame in the overlay pass (full-screen fades
// and flashes draw there, engine/render/Overlay.h).
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Runs the task's body up to its first wait, then resumes it from the frame loop.
  Coroutine StartCoroutine(Task task);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;
  void SendMessage(std::string_view message, const Value& arg = {},
                   SendMessageOptions opt = SendMessageOptions::RequireReceiver) const;
  void SendMessage(MessageKey message, const Value& arg = {},
                   SendMessageOptions opt = SendMessageOptions::RequireReceiver) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  int updateSlot_ = -1;         // index in the update list, -1 when not listed
  int lateSlot_ = -1;
  int guiSlot_ = -1;
};

}  // namespace engine
