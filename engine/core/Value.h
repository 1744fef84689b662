#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// A loaded resource (material, clip, texture, font...) shared by name.
class Asset {
 public:
  explicit Asset(std::string n) : name(std::move(n)) {}
  virtual ~Asset() = default;
  std::string name;
};

// The one argument a named message carries.
class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3,
                               Vector4, Color, Ref<GameObject>, std::shared_ptr<Asset>>;
  Value() = default;
  Value(bool v) : v_(v) {}
  Value(int v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(double v) : v_(static_cast<float>(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(Vector2 v) : v_(v) {}
  Value(Vector3 v) : v_(v) {}
  Value(Vector4 v) : v_(v) {}
  Value(Color v) : v_(v) {}
  Value(GameObject* v);  // out of line: needs the complete type
  Value(Ref<GameObject> v) : v_(v) {}
  template <class A>
  requires std::is_base_of_v<Asset, A> Value(std::shared_ptr<A> v)
      : v_(std::static_pointer_cast<Asset>(std::move(v))) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
  const Storage& storage() const { return v_; }

  // Converts to the type a receiver expects; an int is accepted where a float is expected.
  template <class T>
  std::optional<T> As() const {
    if constexpr (std::is_same_v<T, float>) {
      if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
      if (auto* f = std::get_if<float>(&v_)) return *f;
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, GameObject*>) {
      if (auto* r = std::get_if<Ref<GameObject>>(&v_)) return r->Get();
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, Value>) {
      return *this;
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Asset, std::remove_pointer_t<T>>) {
      if (auto* a = std::get_if<std::shared_ptr<Asset>>(&v_)) return dynamic_cast<T>(a->get());
      return std::nullopt;
    } else {
      if (auto* p = std::get_if<T>(&v_)) return *p;
      return std::nullopt;
    }
  }

  // Text form for logs and the scenario runner.
  std::string ToString() const;

 private:
  Storage v_;
};

}  // namespace engine
