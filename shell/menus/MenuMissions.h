#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

// The mission map's camera rig: pans with a drag and zooms with the wheel or a pinch,
// within the map's bounds; flat, or tilted with settings slot B7. It opens the map (the
// mission manager on the same object builds it) and leaves it.
class MenuMissions : public engine::Component {
 public:
  int zoomMin = -8;  // nearest and farthest z of the rig
  int zoomMax = -4;
  engine::Ref<engine::GameObject> noScrollWhenThisActive;  // no panning while it shows

  void Zoom(float a);
  void Scroll(engine::Vector2 v);
  void Switch2D3D();
  engine::Task MainMenu();
  engine::Task Shop();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MenuMissions>& t);
};
