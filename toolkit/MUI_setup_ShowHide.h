#pragma once
#include <vector>

#include "engine/core/Component.h"

// Sets up which of two groups of objects shows: at start, and again whenever the screen
// asks to hide everything ("MUISetupHideAll" true) or to show the first group again.
class MUI_setup_ShowHide : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectToShow;
  std::vector<engine::Ref<engine::GameObject>> objectToHide;
  bool hideAllCall = false;

  void MUISetupHideAll(bool hide);

  void Start() override;
  static void Describe(engine::TypeBuilder<MUI_setup_ShowHide>& t);

 private:
  void Apply();
};
