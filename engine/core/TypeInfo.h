#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/SizePool.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class LoadContext;
template <class T>
class TypeBuilder;  // engine/core/Reflection.h

using MessageHandler = std::function<void(Component&, const Value&)>;

// A field that scene data may set and the scenario runner may print.
struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> set;
  std::function<nlohmann::json(const Component&)> get;
};

// What the engine knows of a component class: its name and factory, its scene fields
// and the named messages it answers. Filled once by the class's Describe function.
class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  int priority = 0;  // lower runs earlier in the per-frame and late steps
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool hasOnGUI = false;
  bool described = false;
  Component* (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<std::pair<int, MessageHandler>> messages;  // sorted by message id

  const MessageHandler* FindMessage(int id) const;
  const FieldInfo* FindField(std::string_view fieldName) const;
  bool IsA(std::string_view typeName) const;
  void AddMessage(int id, MessageHandler h);
};

template <class T>
TypeInfo& TypeOf() {
  static TypeInfo info = [] {
    TypeInfo t;
    t.name = typeid(T).name();
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    t.hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = []() -> Component* { return ::new (SizePool::AllocateFor<T>()) T(); };
    return t;
  }();
  return info;
}

// Component classes by name, for scene files, templates and the scenario runner.
class Registry {
 public:
  static void Add(TypeInfo& info);
  static const TypeInfo* Find(std::string_view name);
};

}  // namespace engine
