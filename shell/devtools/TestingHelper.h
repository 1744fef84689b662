#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A developer scene's helper for store pictures: steps the screen through the toolkit's
// test resolutions, hides the interface camera and takes screenshots (one of each test
// resolution with and without the interface). Only scenes bind its operations.
class TestingHelper : public engine::Component {
 public:
  static inline engine::Ref<TestingHelper> instance;
  static inline int screenNum = 0;
  bool interfaceHidden = false;
  engine::Ref<engine::GameObject> hiddenCam;
  bool immortal = false;

  void NextResolution();
  bool IsUIHidden() const { return interfaceHidden; }
  void HideUI(bool hide);
  void PrepareScreenShotNum(bool allRes);
  // Writes "Screenshot_NNNN_" + size or test name + suffix + ".png" into the screenshot
  // folder; false when the frame could not be captured or the suffix names another place.
  bool TakeScreenshot(const std::string& suffix);
  void StepTestingMode() {}
  void TakeAllResolutionScreenshots() { StartCoroutine(TakeScreenshotAllRes()); }

  // The file name TakeScreenshot writes now (without the folder).
  static std::string ScreenshotName(const std::string& suffix);
  // The folder screenshots go to: "Screenshots" in the persistent-data folder.
  static std::string ScreenshotFolder();

  void Start() override;
  static void Describe(engine::TypeBuilder<TestingHelper>& t);

 private:
  engine::Task TakeScreenshotAllRes();
  engine::Task WaitForDrawnFrames();
};
