#pragma once
#include "engine/core/Component.h"

// Removes its object when the scene starts (editing aids that must not ship into play).
class Delete_at_start : public engine::Component {
 public:
  void Start() override;
};
