#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Scales the UI root so controls keep a sensible physical size: screens up to 90 mm high
// keep the design scale, taller ones get a proportionally smaller UI; portrait screens
// on handhelds get a further 0.75. Re-runs whenever the screen size changes.
class MUI_setup_Scaler : public engine::Component {
 public:
  struct TestResolutionConfig {
    int width = 0;
    int height = 0;
    int dpi = 0;
    bool PC = false;
    std::string screenshotName;
  };

  // Millimetres; also the desktop reference height.
  static constexpr float maxScreenHeightInMM = 90;
  bool updateOnAwake = true;
  engine::Vector3 myScale{0, 0, 0};  // the design scale, taken on first use
  int oldH = 0, oldW = 0;

  // The screenshot resolutions of the developer tools.
  static const std::vector<TestResolutionConfig> testResolutions;
  static inline int currTestResolutionsIndex = -1;
  static inline bool currTestMobileDpi = false;

  void UpdateScale();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_setup_Scaler>& t);
};
