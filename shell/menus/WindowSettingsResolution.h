#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"

class CloudSave_Checkbox;
namespace engine {
class TextMesh;
}

// The PC display window: full screen or window, resolution, monitor and graphics quality.
// Edits wait for "apply", which sets the screen and stores the engine's start-up display
// preferences so that the next start opens the same way; a monitor switch stores the
// choice and restarts the game, whose next start opens the settings again.
class WindowSettingsResolution : public engine::Component {
 public:
  engine::Ref<CloudSave_Checkbox> checkboxFullScreen;
  engine::Ref<engine::GameObject> textCheckboxFullScreen, resolutionLabel, monitorLabel,
      qualityLabel;
  engine::Ref<engine::TextMesh> resolutionValue, monitorValue, qualityValue;
  engine::Ref<engine::GameObject> resolutionPrev, resolutionNext, monitorPrev, monitorNext,
      qualityPrev, qualityNext;
  engine::Ref<engine::GameObject> resolutionPrev_off, resolutionNext_off, monitorPrev_off,
      monitorNext_off, qualityPrev_off, qualityNext_off;
  engine::Ref<engine::GameObject> buttonApplyResolution;

  std::vector<engine::Resolution> currentResolutions;
  int currentFullScreen = -1;  // 1 full screen, 0 window, -1 not yet read
  int currentResolutionIndex = -1;
  int currentResolutionWidth = -1, currentResolutionHeight = -1;
  int currentMonitorIndex = -1;
  int currentQualityIndex = -1;
  bool resolutionChanged = false;
  int restartNewMonitorIndex = -1;

  void OnSwitchFullscreen(bool on);
  void OnPrevResolution();
  void OnNextResolution();
  void OnPrevMonitor();
  void OnNextMonitor();
  void SwitchMonitor(int newIndex);
  void OnPrevQuality();
  void OnNextQuality();
  void OnApplyResolutionChanges();

  void FillResolutions();
  void MonitorRestartMessageResult(bool ret);
  void SaveResolutionToPrefs();

  void OnEnable() override;
  static void Describe(engine::TypeBuilder<WindowSettingsResolution>& t);

 private:
  engine::Task ChangeResolution();
  void ForgetValues();
  void StepResolution(int step);
  void StepQuality(int step);
};
