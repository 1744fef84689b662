#pragma once
#include <vector>

#include "cloudsave/CloudSave_Screen.h"
#include "engine/core/GameObject.h"

// The cloud info screen: what the cloud save offers, with yes and no, and a row of dots
// that grow and shrink one after the other while it shows.
class CloudSave_Screen_CloudInfo : public CloudSave_ShownScreen {
 public:
  std::vector<engine::Ref<engine::GameObject>> animDots;
  engine::Ref<engine::GameObject> animDotBig;  // only gives the grown size; hidden
  float animSpeed = 0.25f;                     // seconds to grow, and to shrink again
  engine::Vector3 scaleDot{1, 1, 1};
  engine::Vector3 scaleDotBig{1, 1, 1};

  void ActivateScreen() override;
  void OnClickYes();
  void OnClickCloseToLogin() { OnClickYes(); }
  void OnClickNo();
  void OnClickBack() { OnClickNo(); }

  void Awake() override;
  void Start() override {}  // its info line stays as the scene has it
  static void Describe(engine::TypeBuilder<CloudSave_Screen_CloudInfo>& t);

 private:
  engine::Task AnimateDots();
};
