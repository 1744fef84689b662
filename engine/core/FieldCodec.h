#pragma once
// How scene data reads and writes each kind of field: scalars, texts, vectors and colours,
// rotations, object and component references, assets, lists and described records.
// Include only from .cpp files (it brings in the JSON reader); Reflection.h includes it.
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// State shared while one scene or template is built: references between its objects
// are resolved once every object exists.
class LoadContext {
 public:
  std::string source;              // scene or template name, for error lines
  GameObject* owner = nullptr;     // object of the component being read
  std::vector<GameObject*> roots;  // root objects built by this load
  std::vector<std::function<void()>> deferred;

  // "." is the owner, "./A/B" a path below it, "/A/B" a global find; any other path is
  // looked up from this load's roots first, then globally.
  GameObject* Resolve(const std::string& path) const;
  void Error(const std::string& what) const;
};

// Loads an asset of type A by name; each asset class provides static LoadAsset(name).
template <class A>
std::shared_ptr<A> LoadAssetByName(const std::string& name) {
  return A::LoadAsset(name);
}

// Instantiate of an existing object writes its fields and reads them straight back; an
// asset made or changed at run time (a renderer's own material, a downloaded picture)
// has no file to load by name, so the copy takes the very same asset through a token.
namespace detail {
bool WritingObjectCopy();
std::string AssetCopyToken(std::shared_ptr<Asset> asset);
std::shared_ptr<Asset> AssetFromCopyToken(const std::string& text);  // nullptr: not a token
}  // namespace detail

template <class T, class = void>
struct FieldCodec;

template <class S>
class StructBuilder;

// Scalars.
template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& v, LoadContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number())
      v = j.get<double>() != 0;
    else
      return false;
    return true;
  }
  static nlohmann::json Write(const bool& v) { return v; }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& j, T& v, LoadContext&) {
    // A number the field cannot hold is a bad value, not a wrapped-around one.
    constexpr auto top = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (u > top) return false;
      v = static_cast<T>(u);
    } else if (j.is_number_integer()) {
      auto i = j.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<int64_t>(top))
          return false;
      } else {
        if (i < 0 || static_cast<uint64_t>(i) > top) return false;
      }
      v = static_cast<T>(i);
    } else if (j.is_number()) {
      double d = j.get<double>();
      double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);  // first value past the top
      if (!(d > (std::is_signed_v<T> ? -hi : 0.0) - 1 && d < hi)) return false;
      v = static_cast<T>(d);
    } else if (j.is_boolean()) {
      v = j.get<bool>() ? 1 : 0;
    } else {
      return false;
    }
    return true;
  }
  static nlohmann::json Write(const T& v) { return v; }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const nlohmann::json& j, T& v, LoadContext&) {
    if (!j.is_number()) return false;
    v = static_cast<T>(j.get<int>());
    return true;
  }
  static nlohmann::json Write(const T& v) { return static_cast<int>(v); }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const nlohmann::json& j, T& v, LoadContext&) {
    if (!j.is_number()) return false;
    v = j.get<T>();
    return true;
  }
  static nlohmann::json Write(const T& v) { return v; }
};
template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& v, LoadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

// Vectors and colours are arrays of numbers, read into their float members by name (so a
// member added to one of them can never be written by position).
template <class T>
struct FloatMembers;
template <>
struct FloatMembers<Vector2> {
  static constexpr float Vector2::*list[] = {&Vector2::x, &Vector2::y};
};
template <>
struct FloatMembers<Vector3> {
  static constexpr float Vector3::*list[] = {&Vector3::x, &Vector3::y, &Vector3::z};
};
template <>
struct FloatMembers<Vector4> {
  static constexpr float Vector4::*list[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
};
template <>
struct FloatMembers<Rect> {
  static constexpr float Rect::*list[] = {&Rect::x, &Rect::y, &Rect::width, &Rect::height};
};
template <>
struct FloatMembers<Color> {
  static constexpr float Color::*list[] = {&Color::r, &Color::g, &Color::b, &Color::a};
};
template <class T>
concept FloatRecord = requires {
  FloatMembers<T>::list;
};

// The first `count` members (all of them by default) from an array of at least that many
// numbers; the value is left alone when the array does not fit.
template <FloatRecord T>
bool ReadFloats(const nlohmann::json& j, T& v, size_t count = std::size(FloatMembers<T>::list)) {
  if (!j.is_array() || j.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!j[i].is_number()) return false;
  for (size_t i = 0; i < count; ++i) v.*FloatMembers<T>::list[i] = j[i].get<float>();
  return true;
}
template <FloatRecord T>
nlohmann::json WriteFloats(const T& v) {
  nlohmann::json a = nlohmann::json::array();
  for (float T::*m : FloatMembers<T>::list) a.push_back(v.*m);
  return a;
}
template <FloatRecord T>
struct FieldCodec<T> {
  static bool Read(const nlohmann::json& j, T& v, LoadContext&) { return ReadFloats(j, v); }
  static nlohmann::json Write(const T& v) { return WriteFloats(v); }
};
// A colour of three numbers is opaque.
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& v, LoadContext&) {
    if (j.is_array() && j.size() == 3 && ReadFloats(j, v, 3)) {
      v.a = 1;
      return true;
    }
    return ReadFloats(j, v);
  }
  static nlohmann::json Write(const Color& v) { return WriteFloats(v); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static bool Read(const nlohmann::json& j, Quaternion& v, LoadContext& c) {
    Vector3 e;
    if (!FieldCodec<Vector3>::Read(j, e, c)) return false;
    v = Quaternion::Euler(e);
    return true;
  }
  static nlohmann::json Write(const Quaternion& v) {
    return FieldCodec<Vector3>::Write(v.eulerAngles());
  }
};

// References to objects of the scene, by path; to a component, by the path of its object.
template <>
struct FieldCodec<Ref<GameObject>> {
  static bool Read(const nlohmann::json& j, Ref<GameObject>& v, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    Ref<GameObject>* target = &v;
    LoadContext* ctx = &c;
    GameObject* owner = c.owner;
    c.deferred.push_back([target, path, ctx, owner] {
      ctx->owner = owner;
      *target = ctx->Resolve(path);
      if (!*target) ctx->Error("no object \"" + path + "\"");
    });
    return true;
  }
  static nlohmann::json Write(const Ref<GameObject>& v);
};
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const nlohmann::json& j, Ref<C>& v, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    Ref<C>* target = &v;
    LoadContext* ctx = &c;
    GameObject* owner = c.owner;
    c.deferred.push_back([target, path, ctx, owner] {
      ctx->owner = owner;
      GameObject* go = ctx->Resolve(path);
      C* comp = go ? go->template GetComponent<C>() : nullptr;
      *target = comp;
      if (!comp) ctx->Error("no component on \"" + path + "\"");
    });
    return true;
  }
  static nlohmann::json Write(const Ref<C>& v) {
    C* p = v.Get();
    return p ? FieldCodec<Ref<GameObject>>::Write(Ref<GameObject>(p->gameObject()))
             : nlohmann::json(nullptr);
  }
};
// Assets by name; an asset class with `static std::shared_ptr<A> ReadInline(const json&)`
// may also be written out in place as a JSON object (an animation clip with its length).
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<A>& v, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    if constexpr (requires { A::ReadInline(j); }) {
      if (j.is_object()) {
        v = A::ReadInline(j);
        return v != nullptr;
      }
    }
    if (!j.is_string()) return false;
    if (auto copied = detail::AssetFromCopyToken(j.get<std::string>())) {
      v = std::dynamic_pointer_cast<A>(copied);
      return true;
    }
    v = LoadAssetByName<A>(j.get<std::string>());
    if (!v) c.Error("no asset \"" + j.get<std::string>() + "\"");
    return true;
  }
  static nlohmann::json Write(const std::shared_ptr<A>& v) {
    if (v && detail::WritingObjectCopy()) return detail::AssetCopyToken(v);
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

// Lists.
template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) return false;
    // References in the elements are filled in later, once every object exists. They
    // fill a list of their own, which takes the field's place after them: reading the
    // field again (a template's value, then an instance's override) must not leave a
    // pending fill pointing into elements the second read freed.
    auto list = std::make_shared<std::vector<T>>(j.size());
    size_t pending = c.deferred.size();
    bool ok = true;
    for (size_t i = 0; i < j.size() && ok; ++i) ok = FieldCodec<T>::Read(j[i], (*list)[i], c);
    if (c.deferred.size() == pending) {
      v = std::move(*list);
      return ok;
    }
    std::vector<T>* target = &v;
    c.deferred.push_back([target, list] { *target = std::move(*list); });
    return ok;
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const nlohmann::json& j, std::array<T, N>& v, LoadContext& c) {
    if (!j.is_array()) return false;
    for (size_t i = 0; i < N && i < j.size(); ++i)
      if (!FieldCodec<T>::Read(j[i], v[i], c)) return false;
    return true;
  }
  static nlohmann::json Write(const std::array<T, N>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

// Plain records with `static void DescribeFields(StructBuilder<S>&)`: JSON objects.
template <class S>
class StructBuilder {
 public:
  struct Member {
    std::string name;
    std::function<bool(S&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const S&)> write;
  };
  template <class F>
  StructBuilder& Field(const char* name, F S::*m) {
    members.push_back({name,
                       [m](S& s, const nlohmann::json& j, LoadContext& c) {
                         return FieldCodec<F>::Read(j, s.*m, c);
                       },
                       [m](const S& s) { return FieldCodec<F>::Write(s.*m); }});
    return *this;
  }
  std::vector<Member> members;
};
template <class S>
const StructBuilder<S>& StructDescription() {
  static StructBuilder<S> b = [] {
    StructBuilder<S> sb;
    S::DescribeFields(sb);
    return sb;
  }();
  return b;
}
template <class S>
concept DescribedStruct = std::is_class_v<S> && requires {
  &S::DescribeFields;
};
template <DescribedStruct S>
struct FieldCodec<S> {
  static bool Read(const nlohmann::json& j, S& v, LoadContext& c) {
    if (!j.is_object()) return false;
    for (auto& [k, val] : j.items()) {
      bool found = false;
      for (const auto& m : StructDescription<S>().members)
        if (m.name == k) {
          found = true;
          if (!m.read(v, val, c)) c.Error("bad value for \"" + k + "\"");
        }
      if (!found) c.Error("unknown field \"" + k + "\"");
    }
    return true;
  }
  static nlohmann::json Write(const S& v) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& m : StructDescription<S>().members) o[m.name] = m.write(v);
    return o;
  }
};

}  // namespace engine
