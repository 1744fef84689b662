#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "engine/core/SizePool.h"

namespace engine {

// Base of everything that lives in the world (objects and components). Each one holds a
// slot in a generation-checked table, so a Ref taken earlier can tell that it is gone.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Objects and components live in the world's pool (SizePool).
  static void* operator new(size_t size) { return SizePool::Allocate(size); }
  static void operator delete(void* p, size_t size) { SizePool::Free(p, size); }
  static void* operator new(size_t size, std::align_val_t a) { return ::operator new(size, a); }
  static void operator delete(void* p, size_t, std::align_val_t a) { ::operator delete(p, a); }

  uint32_t InstanceId() const { return slot_; }
  uint32_t Generation() const { return gen_; }

  // Looks up a live object by slot and generation; nullptr when it was destroyed.
  static Object* Lookup(uint32_t slot, uint32_t gen);

 protected:
  Object();

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

// A handle that reads as gone (null) once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) {
      slot_ = p->InstanceId();
      gen_ = p->Generation();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

  T* Get() const { return slot_ ? static_cast<T*>(Object::Lookup(slot_, gen_)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { slot_ = gen_ = 0; }
  // True when this handle was never set (as opposed to set and gone).
  bool IsEmpty() const { return slot_ == 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
