#pragma once
#include <string>
#include <string_view>

namespace engine {

// Named layers 0-31 and the masks built from them.
class Layers {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static void Define(int layer, std::string name);
  static int GetMask(std::string_view name);  // 0 when unknown
  // Only the built-in names again.
  static void Reset();
  static constexpr int kAll = -1;
};

}  // namespace engine
