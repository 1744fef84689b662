/*
 * Takes numbered PNG screenshots of the running game at the toolkit's test resolutions, with and
 * without the interface. One instance is kept across scene loads. The current resolution is an
 * index in MUI_setup_Scaler, and file names are built from it, so it has to be set before a shot
 * is taken. The full run is a coroutine: it slows game time, then for each resolution switches the
 * display, waits for drawn frames, shoots, hides the interface camera, waits and shoots again.
 */
#include "shell/devtools/TestingHelper.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/render/Display.h"
#include "engine/window/Window.h"
#include "toolkit/MUI_Screen.h"
#include "toolkit/MUI_setup_Scaler.h"

using namespace engine;

namespace {
// A name part may hold letters, digits, '_', '-' and '.', but no ".." and no separator:
// a screenshot never lands outside its folder.
bool IsPlainNamePart(const std::string& s) {
  // Single dots are allowed, so a pair needs its own test: "_v1.2" passes, "a..b" does not. An
  // empty text passes too.
  if (s.find("..") != std::string::npos) return false;
  // The unsigned type matters: std::isalnum is undefined for the negative values a plain char can
  // hold.
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}
}  // namespace

void TestingHelper::Start() {
  // A copy that arrives with a later scene removes its own object, so the first one stays the
  // instance.
  if (TestingHelper* existing = instance.Get(); existing && existing != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void TestingHelper::NextResolution() {
  const auto& list = MUI_setup_Scaler::testResolutions;
  if (list.empty()) return;
  int& i = MUI_setup_Scaler::currTestResolutionsIndex;
  // With three entries the index runs 0, 1, 2, 0; one already past the end also returns to 0.
  i = i + 1 >= static_cast<int>(list.size()) ? 0 : i + 1;
  Display::SetResolution(list[i].width, list[i].height, false);
}

void TestingHelper::HideUI(bool hide) {
  // A repeated call changes nothing, so the camera remembered by the first hide is the one shown
  // again.
  if (interfaceHidden == hide) return;
  interfaceHidden = hide;
  if (hide) {
    GameObject* cam = GameObject::Find("MUI_Camera");
    if (!cam) cam = GameObject::Find("Player/Camera_UI");
    if (cam) {
      cam->SetActive(false);
      hiddenCam = cam;
    }
  } else if (GameObject* cam = hiddenCam.Get()) {
    cam->SetActive(true);
    hiddenCam = nullptr;
  }
}

void TestingHelper::PrepareScreenShotNum(bool /*allRes*/) { ++screenNum; }

std::string TestingHelper::ScreenshotFolder() {
  return Application::persistentDataPath() + "/Screenshots";
}

std::string TestingHelper::ScreenshotName(const std::string& suffix) {
  int i = MUI_setup_Scaler::currTestResolutionsIndex;
  const auto& list = MUI_setup_Scaler::testResolutions;
  // An index outside the list falls back to the screen size, such as "1920x1080".
  std::string name =
      i >= 0 && i < static_cast<int>(list.size())
          ? list[i].screenshotName
          : std::to_string(MUI_Screen::width()) + "x" + std::to_string(MUI_Screen::height());
  char num[16];
  // Number 7 becomes "0007"; above 9999 the text just grows, and 16 characters hold any int.
  std::snprintf(num, sizeof num, "%04d", screenNum);
  return "Screenshot_" + std::string(num) + "_" + name + suffix + ".png";
}

bool TestingHelper::TakeScreenshot(const std::string& suffix) {
  if (!IsPlainNamePart(suffix)) {
    Log::Error("TestingHelper: a screenshot suffix may not name another folder: " + suffix);
    return false;
  }
  std::string folder = ScreenshotFolder();
  if (!Application::MakeFolders(folder)) return false;
  std::string path = folder + "/" + ScreenshotName(suffix);
  if (!Window::SaveScreenshot(path)) {
    Log::Error("TestingHelper: cannot capture the screen to " + path);
    return false;
  }
  Log::Info("Screenshot saved: " + path);
  return true;
}

// Ends after a frame has been drawn, so a new resolution or a switched camera is on screen before
// the capture.
Task TestingHelper::WaitForDrawnFrames() {
  co_await NextFrame();
  co_await NextFrame();
  co_await WaitForEndOfFrame();
  co_await NextFrame();
  co_await WaitForEndOfFrame();
}

Task TestingHelper::TakeScreenshotAllRes() {
  // Put back after the last shot. The waits in between count frames, not game seconds, so the
  // slowed time does not stretch them.
  float scale = Time::timeScale();
  Time::SetTimeScale(0.01f);
  // The interface may have been hidden by hand; the first shot needs it visible.
  HideUI(false);
  const auto& list = MUI_setup_Scaler::testResolutions;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const auto& r = list[i];
    MUI_setup_Scaler::currTestResolutionsIndex = i;
    Display::SetResolution(r.width, r.height, false);
    Log::Info("Resolution changed to " + std::to_string(r.width) + "x" + std::to_string(r.height) +
              " " + r.screenshotName);
    co_await WaitForDrawnFrames();
    // Both shots of a resolution share screenNum and differ by suffix. The number is raised only
    // by PrepareScreenShotNum, so call that before a run that must not reuse the names of the last
    // one.
    TakeScreenshot("");
    HideUI(true);
    co_await WaitForDrawnFrames();
    TakeScreenshot("_NoUI");
    HideUI(false);
    co_await NextFrame();
  }
  Time::SetTimeScale(scale);
}

void TestingHelper::Describe(TypeBuilder<TestingHelper>& t) {
  t.Field("immortal", &TestingHelper::immortal)
      .Message("NextResolution", &TestingHelper::NextResolution)
      .Message("HideUI", &TestingHelper::HideUI)
      .Message("PrepareScreenShotNum", &TestingHelper::PrepareScreenShotNum)
      .MessageFn("TakeScreenshot",
                 [](TestingHelper& h, const Value& v) {
                   // A button sends no text: the shot then has no suffix.
                   h.TakeScreenshot(v.As<std::string>().value_or(""));
                 })
      .Message("TakeScreenshotAllRes", &TestingHelper::TakeAllResolutionScreenshots)
      .Message("StepTestingMode", &TestingHelper::StepTestingMode);
}
