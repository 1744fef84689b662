#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Pans a menu camera with the pointer and zooms it with the wheel or two fingers, within
// the box `min`..`max`. A drag locks the game buttons, so the release that ends it
// presses none.
class MenuZoomAndDrag : public engine::Component {
 public:
  engine::Vector3 min{-7, -19, -5};
  engine::Vector3 max{-7, -19, -5};
  engine::Vector3 mousePos;  // pointer position of the last frame, pixels
  bool drag = false;
  bool zoom = false;

  void Zoom(float a);
  void ProcessMouseDrag();

  void Update() override;
  static void Describe(engine::TypeBuilder<MenuZoomAndDrag>& t);

 private:
  engine::Task AfterDrag();
};
