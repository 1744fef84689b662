#pragma once
// Describing component classes to the engine: scene fields and named messages.
// Include only from .cpp files (it brings in the JSON reader).
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Passed to a component class's static Describe function.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    info_.fields.push_back({name,
                            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
                            },
                            [member](const Component& c) {
                              return FieldCodec<F>::Write(static_cast<const T&>(c).*member);
                            }});
    return *this;
  }

  // A method answering a named message: no parameter, or one the argument converts to.
  template <class R, class C>
  TypeBuilder& Message(const char* name, R (C::*fn)()) {
    info_.AddMessage(MessageId(name), [fn](Component& c, const Value&) {
      Call<R>(static_cast<T&>(c), [&] { return (static_cast<T&>(c).*fn)(); });
    });
    return *this;
  }
  template <class R, class C, class A>
  TypeBuilder& Message(const char* name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    std::string n = name;
    info_.AddMessage(MessageId(name), [fn, n](Component& c, const Value& v) {
      auto a = v.As<Arg>();
      if (!a) {
        Log::Error("SendMessage " + n + ": argument " + v.ToString() + " does not fit " +
                   c.type().name);
        return;
      }
      Call<R>(static_cast<T&>(c), [&] { return (static_cast<T&>(c).*fn)(*a); });
    });
    return *this;
  }
  TypeBuilder& MessageFn(const char* name, std::function<void(T&, const Value&)> fn) {
    info_.AddMessage(MessageId(name),
                     [fn](Component& c, const Value& v) { fn(static_cast<T&>(c), v); });
    return *this;
  }
  // Lower priorities step first each frame (default 0).
  TypeBuilder& Priority(int p) {
    info_.priority = p;
    return *this;
  }

 private:
  // A message that names a task method starts the task.
  template <class R, class F>
  static void Call(T& c, F&& f) {
    if constexpr (std::is_same_v<R, Task>)
      c.StartCoroutine(f());
    else
      f();
  }
  TypeInfo& info_;
};

// Registers T under its name (and its base class B for inherited fields and messages).
template <class T, class B = void>
void Register(const char* name) {
  TypeInfo& info = TypeOf<T>();
  info.name = name;
  if constexpr (!std::is_void_v<B>) info.base = &TypeOf<B>();
  if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
    if (!info.described) {
      TypeBuilder<T> b(info);
      T::Describe(b);
    }
  }
  info.described = true;
  Registry::Add(info);
}

}  // namespace engine
