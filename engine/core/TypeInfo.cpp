/*
 * Finds the messages and fields of a component class by walking from it through its bases, and
 * keeps the registry of classes by name. AddMessage keeps each class's messages sorted by id,
 * which the binary search in FindMessage relies on.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Strings.h"

namespace engine {

// The nearest class wins, so a handler in a derived class hides its base's for the same id.
const MessageHandler* TypeInfo::FindMessage(int id) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = std::lower_bound(t->messages.begin(), t->messages.end(), id,
                               [](const auto& p, int v) { return p.first < v; });
    if (it != t->messages.end() && it->first == id) return &it->second;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (Str::EqualsIgnoreCase(t->name, typeName)) return true;
  return false;
}

void TypeInfo::AddMessage(int id, MessageHandler h) {
  auto it = std::lower_bound(messages.begin(), messages.end(), id,
                             [](const auto& p, int v) { return p.first < v; });
  if (it != messages.end() && it->first == id)
    it->second = std::move(h);
  else
    messages.insert(it, {id, std::move(h)});
}

namespace {
// Built on first use, so classes can register during static initialisation in any order.
std::unordered_map<std::string, TypeInfo*>& types() {
  static std::unordered_map<std::string, TypeInfo*> t;
  return t;
}
}  // namespace

// Stores the address, so `info` must outlive its entry; a later class with the same name, ignoring
// ASCII case, replaces it.
void Registry::Add(TypeInfo& info) { types()[Str::ToLower(info.name)] = &info; }

const TypeInfo* Registry::Find(std::string_view name) {
  auto it = types().find(Str::ToLower(name));
  return it == types().end() ? nullptr : it->second;
}

}  // namespace engine
