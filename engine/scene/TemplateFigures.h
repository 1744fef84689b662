#pragma once
// Reads the plain figures (numbers, flags and texts) of the first component of a type in a
// template, without placing a copy: a placed copy would run its creation steps and take
// whatever the game changes at start-up into its figures.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"

namespace engine {

// Fills the named fields of `out` from the first component of type `typeName` found in the
// template's tree (depth first, in file order); false when there is none.
template <class T>
bool ReadTemplateFigures(const Template* t, std::string_view typeName, T& out,
                         std::initializer_list<const char*> names) {
  if (!t) return false;
  std::vector<const nlohmann::json*> stack{&t->data()};
  while (!stack.empty()) {
    const nlohmann::json& o = *stack.back();
    stack.pop_back();
    if (!o.is_object()) continue;
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
      for (const nlohmann::json& c : *cs) {
        auto type = c.find("type");
        if (type == c.end() || !type->is_string() || *type != typeName) continue;
        LoadContext ctx;
        ctx.source = "figures of " + t->name;
        for (const char* n : names)
          if (auto v = c.find(n); v != c.end() && v->is_primitive())
            if (const FieldInfo* f = TypeOf<T>().FindField(n)) f->set(out, *v, ctx);
        return true;
      }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
      for (auto it = ch->rbegin(); it != ch->rend(); ++it) stack.push_back(&*it);
  }
  return false;
}

}  // namespace engine
