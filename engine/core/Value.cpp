/*
 * Turns a Value into text for logs and builds the one Value that needs GameObject's full
 * definition. ToString hands the stored variant to a local visitor with one overload for each type
 * it can hold, and numbers go through Num, so vectors and colours print like single floats.
 */
#include "engine/core/Value.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"

namespace engine {

Value::Value(GameObject* v) : v_(Ref<GameObject>(v)) {}

std::string Value::ToString() const {
  struct V {
    std::string operator()(std::monostate) const { return "(none)"; }
    std::string operator()(bool b) const { return Num::Format(b); }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return Num::Format(f); }
    // The quotes keep the text "3" apart from the int 3 in the output.
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vector2 v) const {
      return "(" + Num::Format(v.x) + ", " + Num::Format(v.y) + ")";
    }
    std::string operator()(Vector3 v) const {
      return "(" + Num::Format(v.x) + ", " + Num::Format(v.y) + ", " + Num::Format(v.z) + ")";
    }
    std::string operator()(Vector4 v) const {
      return "(" + Num::Format(v.x) + ", " + Num::Format(v.y) + ", " + Num::Format(v.z) + ", " +
             Num::Format(v.w) + ")";
    }
    std::string operator()(Color c) const {
      return "RGBA(" + Num::Format(c.r) + ", " + Num::Format(c.g) + ", " + Num::Format(c.b) + ", " +
             Num::Format(c.a) + ")";
    }
    // The reference is looked up at print time, so a Value that outlived its object prints
    // "(gone)".
    std::string operator()(const Ref<GameObject>& r) const {
      GameObject* g = r.Get();
      return g ? g->name : "(gone)";
    }
    std::string operator()(const std::shared_ptr<Asset>& a) const { return a ? a->name : "(null)"; }
  };
  return std::visit(V{}, v_);
}

}  // namespace engine
