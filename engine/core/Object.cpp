/*
 * Hands each object a slot in one shared table and frees it on destruction, so a stored slot and
 * generation can later be checked against the table. Freed slots are reused, latest first.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t gen = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used: it means "no object"
  std::vector<uint32_t> free;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot_].ptr = this;
  gen_ = t.slots[slot_].gen;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[slot_];
  s.ptr = nullptr;
  // The next object in this slot gets a new number, so old handles fail in Lookup.
  ++s.gen;
  t.free.push_back(slot_);
}

Object* Object::Lookup(uint32_t slot, uint32_t gen) {
  Table& t = table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.gen == gen ? s.ptr : nullptr;
}

}  // namespace engine
