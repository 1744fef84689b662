/*
 * Drives the settings panel for display mode, size, monitor and quality. The `current...` fields
 * hold the player's choice: the handlers change them and call FillResolutions, which reads in what
 * is still unknown and redraws the controls. Size and display mode wait for the apply button,
 * while a monitor change saves everything and quits the game. OnEnable and ChangeResolution forget
 * the choices first, so the next fill reads the real state.
 */
#include "shell/menus/WindowSettingsResolution.h"

#include <algorithm>
#include <string>

#include "cloudsave/CloudSave_Checkbox.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "shell/storage/SaveKeys.h"
#include "shell/translation/Trl.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// Takes null, so a control the scene leaves unset is skipped.
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// `t` must not be null; the callers check it. The message tells components on the same object that
// the text is new.
void ShowText(TextMesh* t, const std::string& text) {
  t->text = text;
  t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}
}  // namespace

// Opening the panel again drops choices that were not applied.
void WindowSettingsResolution::OnEnable() {
  resolutionChanged = false;
  ForgetValues();
  FillResolutions();
}

// -1 means "not read yet". FillResolutions replaces just such values, so a choice survives the
// redraws. The step handlers refuse to work from -1, which also covers the old list in
// currentResolutions.
void WindowSettingsResolution::ForgetValues() {
  currentFullScreen = -1;
  currentResolutionIndex = -1;
  currentResolutionWidth = -1;
  currentResolutionHeight = -1;
  currentMonitorIndex = -1;
  currentQualityIndex = -1;
}

void WindowSettingsResolution::FillResolutions() {
  if (!resolutionValue) return;
  const bool winStore = Platform::winStore;
  // A Windows Store build hides all but the quality controls. The size, mode and monitor fields
  // then stay at -1, and the handlers and the saving step rely on that.
  if (winStore) {
    for (GameObject* g : {checkboxFullScreen ? checkboxFullScreen->gameObject() : nullptr,
                          textCheckboxFullScreen.Get(), resolutionLabel.Get(),
                          resolutionValue->gameObject(), resolutionPrev.Get(), resolutionNext.Get(),
                          resolutionPrev_off.Get(), resolutionNext_off.Get(), monitorLabel.Get(),
                          monitorValue ? monitorValue->gameObject() : nullptr, monitorPrev.Get(),
                          monitorNext.Get(), monitorPrev_off.Get(), monitorNext_off.Get()})
      Show(g, false);
  } else {
    const std::vector<Resolution> offered = Display::resolutions();
    if (offered.empty()) return;  // nothing read, nothing shown: the controls stay inert
    if (currentFullScreen < 0) currentFullScreen = Display::fullScreen() ? 1 : 0;
    if (CloudSave_Checkbox* c = checkboxFullScreen.Get()) c->SetChecked(currentFullScreen > 0);
    // One missing half rereads both, so width and height come from the same reading.
    if (currentResolutionWidth < 0 || currentResolutionHeight < 0) {
      currentResolutionWidth = Screen::width();
      currentResolutionHeight = Screen::height();
    }

    // Refresh-rate variants of one size are offered once.
    currentResolutions.clear();
    currentResolutionIndex = -1;
    for (const Resolution& r : offered) {
      // Compares with the last kept entry alone, so equal sizes merge when they stand next to each
      // other. 1920x1080 at 60 Hz, the same at 144 Hz and 2560x1440 give two entries, and a
      // current size of 2560x1440 gets index 1.
      if (!currentResolutions.empty() && currentResolutions.back().width == r.width &&
          currentResolutions.back().height == r.height)
        continue;
      currentResolutions.push_back(r);
      if (r.width == currentResolutionWidth && r.height == currentResolutionHeight)
        currentResolutionIndex = static_cast<int>(currentResolutions.size()) - 1;
    }
    // The current size may not be offered, as with a window of 1000x700. The last entry is then
    // taken, and width and height follow it so that the text and the arrows agree. The list cannot
    // be empty here, because `offered` was not.
    if (currentResolutionIndex < 0) {
      currentResolutionIndex = static_cast<int>(currentResolutions.size()) - 1;
      currentResolutionWidth = currentResolutions.back().width;
      currentResolutionHeight = currentResolutions.back().height;
    }
    ShowText(resolutionValue.Get(), std::to_string(currentResolutionWidth) + " x " +
                                        std::to_string(currentResolutionHeight));
    const bool smaller = currentResolutionIndex > 0;
    const bool larger = currentResolutionIndex + 1 < static_cast<int>(currentResolutions.size());
    // Each arrow is a pair of objects, the usable one and its `_off` twin, and one of the two
    // shows. At either end of the list the twin takes over.
    Show(resolutionPrev.Get(), smaller);
    Show(resolutionPrev_off.Get(), !smaller);
    Show(resolutionNext.Get(), larger);
    Show(resolutionNext_off.Get(), !larger);

    const int monitors = static_cast<int>(Display::monitors().size());
    if (currentMonitorIndex < 0) currentMonitorIndex = PlayerPrefs::GetInt(Display::prefMonitor, 0);
    // The stored monitor may no longer be connected; the first one stands in. The text below
    // counts from 1.
    if (currentMonitorIndex < 0 || currentMonitorIndex >= monitors) currentMonitorIndex = 0;
    if (TextMesh* t = monitorValue.Get())
      ShowText(t, Str::Replace(Trl::Get("tSettingsMonitorNameFormat"), "{0}",
                               std::to_string(currentMonitorIndex + 1)));
    const bool lowerMonitor = currentMonitorIndex > 0;
    const bool higherMonitor = currentMonitorIndex + 1 < monitors;
    Show(monitorPrev.Get(), lowerMonitor);
    Show(monitorPrev_off.Get(), !lowerMonitor);
    Show(monitorNext.Get(), higherMonitor);
    Show(monitorNext_off.Get(), !higherMonitor);
    // Comes after the arrows were set, since those calls would show them again.
    if (Platform::macOsStandalone || Platform::linuxStandalone)
      for (GameObject* g :
           {monitorLabel.Get(), monitorValue ? monitorValue->gameObject() : nullptr,
            monitorPrev.Get(), monitorNext.Get(), monitorPrev_off.Get(), monitorNext_off.Get()})
        Show(g, false);
  }

  const auto& levels = Display::qualityNames();
  const int levelCount = static_cast<int>(levels.size());
  if (currentQualityIndex < 0) currentQualityIndex = Display::qualityLevel();
  // With no levels the index becomes 0, the text is left alone and both arrows are off.
  if (currentQualityIndex < 0 || currentQualityIndex >= levelCount) currentQualityIndex = 0;
  if (TextMesh* t = qualityValue.Get(); t && levelCount > 0) {
    const std::string& name = levels[static_cast<size_t>(currentQualityIndex)];
    // A level named "High" looks for "tSettingsQuality_High" and shows the plain name when there
    // is no translation.
    const std::string key = "tSettingsQuality_" + name;
    ShowText(t, Trl::Has(key) ? Trl::Get(key) : name);
  }
  const bool lowerQuality = currentQualityIndex > 0;
  const bool higherQuality = currentQualityIndex + 1 < levelCount;
  Show(qualityPrev.Get(), lowerQuality);
  Show(qualityPrev_off.Get(), !lowerQuality);
  Show(qualityNext.Get(), higherQuality);
  Show(qualityNext_off.Get(), !higherQuality);

  Show(buttonApplyResolution.Get(), resolutionChanged);
}

// The argument is ignored: the field itself flips between 0 and 1, and the refill sets the
// checkbox from it.
void WindowSettingsResolution::OnSwitchFullscreen(bool) {
  if (currentFullScreen < 0) return;  // nothing read yet
  currentFullScreen = 1 - currentFullScreen;
  resolutionChanged = true;
  FillResolutions();
}

// A step past either end does nothing. Width and height are copied from the entry because the
// refill finds the index again from them.
void WindowSettingsResolution::StepResolution(int step) {
  const int target = currentResolutionIndex + step;
  if (currentResolutionIndex < 0 || target < 0 ||
      target >= static_cast<int>(currentResolutions.size()))
    return;
  currentResolutionIndex = target;
  currentResolutionWidth = currentResolutions[static_cast<size_t>(target)].width;
  currentResolutionHeight = currentResolutions[static_cast<size_t>(target)].height;
  resolutionChanged = true;
  FillResolutions();
}

void WindowSettingsResolution::OnPrevResolution() { StepResolution(-1); }
void WindowSettingsResolution::OnNextResolution() { StepResolution(1); }

void WindowSettingsResolution::StepQuality(int step) {
  const int target = currentQualityIndex + step;
  if (currentQualityIndex < 0 || target < 0 ||
      target >= static_cast<int>(Display::qualityNames().size()))
    return;
  currentQualityIndex = target;
  // The Windows Store build saves and applies the level at once and leaves the apply button
  // hidden; elsewhere the step waits for that button.
  if (Platform::winStore)
    SaveResolutionToPrefs();
  else
    resolutionChanged = true;
  FillResolutions();
}

void WindowSettingsResolution::OnPrevQuality() { StepQuality(-1); }
void WindowSettingsResolution::OnNextQuality() { StepQuality(1); }

void WindowSettingsResolution::OnPrevMonitor() {
  if (currentMonitorIndex > 0) SwitchMonitor(currentMonitorIndex - 1);
}

void WindowSettingsResolution::OnNextMonitor() {
  // An unread index of -1 must be refused here, or the step would lead to monitor 0.
  if (currentMonitorIndex >= 0 &&
      currentMonitorIndex + 1 < static_cast<int>(Display::monitors().size()))
    SwitchMonitor(currentMonitorIndex + 1);
}

// Passes the index through restartNewMonitorIndex and gives the answer "yes" itself, so the switch
// goes ahead without a question.
void WindowSettingsResolution::SwitchMonitor(int newIndex) {
  restartNewMonitorIndex = newIndex;
  MonitorRestartMessageResult(true);
}

void WindowSettingsResolution::MonitorRestartMessageResult(bool ret) {
  // Taken and cleared before the checks, so a second result finds -1 and does nothing.
  const int target = restartNewMonitorIndex;
  restartNewMonitorIndex = -1;
  const auto& monitors = Display::monitors();
  // Without a size read there is nothing to carry to the other monitor.
  if (!ret || target < 0 || target >= static_cast<int>(monitors.size()) ||
      currentResolutionWidth <= 0 || currentResolutionHeight <= 0)
    return;
  currentMonitorIndex = target;
  const Monitor& m = monitors[static_cast<size_t>(target)];
  // Full screen may fill the monitor exactly, but a window must be smaller in both directions.
  // 1920x1080 on a 1920x1080 monitor fits as full screen; as a window it does not and becomes full
  // screen at the monitor's size.
  const bool fits =
      currentFullScreen > 0
          ? m.systemWidth >= currentResolutionWidth && m.systemHeight >= currentResolutionHeight
          : currentResolutionWidth < m.systemWidth && currentResolutionHeight < m.systemHeight;
  if (!fits) {
    currentFullScreen = 1;
    currentResolutionWidth = m.systemWidth;
    currentResolutionHeight = m.systemHeight;
  }
  // The new monitor is stored for the next start instead of being switched to live. Saving also
  // keeps size and quality choices that were still waiting for the apply button. The flag and Save
  // must come before Quit.
  SaveResolutionToPrefs();
  PlayerPrefs::SetInt(SaveKeys::OpenSettingsOnStart, 1);
  PlayerPrefs::Save();
  Application::Quit();
}

// Values not read yet are left out, so -1 does not overwrite a stored size or quality. Quality
// takes effect here at once, while the size is just stored and ChangeResolution sets it on the
// screen.
void WindowSettingsResolution::SaveResolutionToPrefs() {
  if (!Platform::winStore && currentResolutionWidth > 0 && currentResolutionHeight > 0) {
    PlayerPrefs::SetInt(Display::prefFullScreenMode, currentFullScreen <= 0
                                                         ? Display::windowedMode
                                                         : Display::fullScreenWindowMode);
    PlayerPrefs::SetInt(Display::prefWidth, currentResolutionWidth);
    PlayerPrefs::SetInt(Display::prefHeight, currentResolutionHeight);
    PlayerPrefs::SetInt(Display::prefMonitor, std::max(currentMonitorIndex, 0));
  }
  if (currentQualityIndex >= 0) {
    PlayerPrefs::SetInt(Display::prefQuality, currentQualityIndex);
    Display::SetQualityLevel(currentQualityIndex);
  }
  PlayerPrefs::Save();
}

void WindowSettingsResolution::OnApplyResolutionChanges() {
  if (resolutionChanged) StartCoroutine(ChangeResolution());
}

// Saves first, then changes the screen and waits before reading it back, to give the new size time
// to arrive. The monitor is reread from the preference that was just saved.
Task WindowSettingsResolution::ChangeResolution() {
  SaveResolutionToPrefs();
  if (currentResolutionWidth > 0 && currentResolutionHeight > 0)
    Display::SetResolution(currentResolutionWidth, currentResolutionHeight, currentFullScreen > 0);
  co_await NextFrame();
  co_await NextFrame();
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  // Show what the screen really became.
  resolutionChanged = false;
  ForgetValues();
  FillResolutions();
}

void WindowSettingsResolution::Describe(TypeBuilder<WindowSettingsResolution>& t) {
  using W = WindowSettingsResolution;
  // The messages are the names the panel's controls can call. MonitorRestartMessageResult is not
  // among them; SwitchMonitor calls it directly.
  t.Field("checkboxFullScreen", &W::checkboxFullScreen)
      .Field("textCheckboxFullScreen", &W::textCheckboxFullScreen)
      .Field("resolutionLabel", &W::resolutionLabel)
      .Field("monitorLabel", &W::monitorLabel)
      .Field("qualityLabel", &W::qualityLabel)
      .Field("resolutionValue", &W::resolutionValue)
      .Field("monitorValue", &W::monitorValue)
      .Field("qualityValue", &W::qualityValue)
      .Field("resolutionPrev", &W::resolutionPrev)
      .Field("resolutionNext", &W::resolutionNext)
      .Field("monitorPrev", &W::monitorPrev)
      .Field("monitorNext", &W::monitorNext)
      .Field("qualityPrev", &W::qualityPrev)
      .Field("qualityNext", &W::qualityNext)
      .Field("resolutionPrev_off", &W::resolutionPrev_off)
      .Field("resolutionNext_off", &W::resolutionNext_off)
      .Field("monitorPrev_off", &W::monitorPrev_off)
      .Field("monitorNext_off", &W::monitorNext_off)
      .Field("qualityPrev_off", &W::qualityPrev_off)
      .Field("qualityNext_off", &W::qualityNext_off)
      .Field("buttonApplyResolution", &W::buttonApplyResolution)
      .Message("OnSwitchFullscreen", &W::OnSwitchFullscreen)
      .Message("OnPrevResolution", &W::OnPrevResolution)
      .Message("OnNextResolution", &W::OnNextResolution)
      .Message("OnPrevMonitor", &W::OnPrevMonitor)
      .Message("OnNextMonitor", &W::OnNextMonitor)
      .Message("SwitchMonitor", &W::SwitchMonitor)
      .Message("OnPrevQuality", &W::OnPrevQuality)
      .Message("OnNextQuality", &W::OnNextQuality)
      .Message("OnApplyResolutionChanges", &W::OnApplyResolutionChanges);
}
