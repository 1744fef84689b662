/*
 * Gives each distinct message name a small number on first request and the same one afterwards,
 * keeping a map from text to id and a list from id to text in step for the whole process.
 */
#include "engine/core/MessageKey.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Names {
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> ids;
  // A deque keeps references handed out by MessageName valid as names are added.
  std::deque<std::string> byId{std::string()};  // id 0 is no message
};
Names& names() {
  static Names n;
  return n;
}
}  // namespace

int MessageId(std::string_view name) {
  Names& n = names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  int id = static_cast<int>(n.byId.size());
  n.byId.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& MessageName(int id) {
  const Names& n = names();
  return id > 0 && static_cast<size_t>(id) < n.byId.size() ? n.byId[static_cast<size_t>(id)]
                                                           : n.byId[0];
}

}  // namespace engine
