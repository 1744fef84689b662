#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/TextMesh.h"

// The camera rig of an upgrade screen: pans and zooms over the upgrades around its
// parent, shows the banked cash, and leaves the screen for the main menu, the map or the
// shop. Never tilted.
class Menu : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> cashText;                  // optional
  engine::Ref<engine::GameObject> noScrollWhenThisActive;  // no pan or zoom while it shows
  bool noScrollAtAll = false;
  int zoomMin = -12;  // z range of the rig, from its parent
  int zoomMax = -4;
  engine::Vector3 addParentPos{};  // the parent's position, zero without a parent

  void Zoom(float a);
  void Scroll(engine::Vector2 v);
  void Switch2D3D();
  // The banked cash, and every upgrade object turned as the rig.
  void UpdateButtons();
  engine::Task MainMenu();
  engine::Task Play();
  engine::Task StartShop();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<Menu>& t);

 private:
  bool Blocked() const;
  engine::Task Leave(const char* scene, int mode);
};
