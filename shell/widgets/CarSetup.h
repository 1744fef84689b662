#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

// Paints a parked car: its body takes one of the listed materials at random when the
// scene starts, then the component removes itself.
class CarSetup : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> mat;
  engine::Ref<engine::Renderer> body;

  void Start() override;
  static void Describe(engine::TypeBuilder<CarSetup>& t);
};
