#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

// Colours the map by mode: its renderer takes the material of the current mode.
class MenuMapColor : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> material;  // one per mode

  void Start() override;
  static void Describe(engine::TypeBuilder<MenuMapColor>& t);
};
