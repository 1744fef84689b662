/*
 * Runs the info screen's dot animation and passes its yes and no clicks to the host. Awake takes
 * the two sizes from the scene, and each activation starts a task that grows and shrinks one dot
 * at a time, moving one frame per step.
 */
#include "cloudsave/CloudSave_Screen_CloudInfo.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

void CloudSave_Screen_CloudInfo::Awake() {
  // The first dot's size stands for the whole row; if there is none, the default of 1 stays.
  if (!animDots.empty())
    if (GameObject* d = animDots.front().Get()) scaleDot = d->transform()->localScale;
  if (GameObject* big = animDotBig.Get()) {
    scaleDotBig = big->transform()->localScale;
    big->SetActive(false);
  }
}

void CloudSave_Screen_CloudInfo::ActivateScreen() {
  CloudSave_ShownScreen::ActivateScreen();
  // Hiding the screen stops the task with it.
  StartCoroutine(AnimateDots());
}

Task CloudSave_Screen_CloudInfo::AnimateDots() {
  // A run stopped midway can leave a dot partly grown, so each new run starts from the resting
  // size.
  for (auto& d : animDots)
    if (GameObject* g = d.Get()) g->transform()->localScale = scaleDot;
  if (animDots.empty()) co_return;
  // The index wraps: three dots give 0, 1, 2, 0 and so on. The empty check above also keeps the
  // modulo from dividing by zero.
  for (size_t i = 0;; i = (i + 1) % animDots.size()) {
    bool waited = false;
    for (int half = 0; half < 2; ++half) {
      for (float t = 0; t < animSpeed; t += Time::deltaTime()) {
        // With a speed of 0.25 and t at 0.1, f is 0.4: the dot is 40% grown in the first half and,
        // counting back, 60% in the second.
        float f = t / animSpeed;
        if (GameObject* dot = animDots[i].Get())
          dot->transform()->localScale = Vector3::Lerp(scaleDot, scaleDotBig, half ? 1 - f : f);
        co_await NextFrame();
        waited = true;
      }
    }
    // The last step ends just short of the full time, so the exact size is set here.
    if (GameObject* dot = animDots[i].Get()) dot->transform()->localScale = scaleDot;
    if (!waited) co_await NextFrame();  // a zero speed must not make the loop spin
  }
}

void CloudSave_Screen_CloudInfo::OnClickYes() {
  if (auto* h = Host()) h->On_CloudInfo_Yes();
}

void CloudSave_Screen_CloudInfo::OnClickNo() {
  if (auto* h = Host()) h->On_CloudInfo_No();
}

void CloudSave_Screen_CloudInfo::Describe(TypeBuilder<CloudSave_Screen_CloudInfo>& t) {
  t.Field("animDots", &CloudSave_Screen_CloudInfo::animDots)
      .Field("animDotBig", &CloudSave_Screen_CloudInfo::animDotBig)
      .Field("animSpeed", &CloudSave_Screen_CloudInfo::animSpeed)
      .Message("OnClickYes", &CloudSave_Screen_CloudInfo::OnClickYes)
      .Message("OnClickCloseToLogin", &CloudSave_Screen_CloudInfo::OnClickCloseToLogin)
      .Message("OnClickNo", &CloudSave_Screen_CloudInfo::OnClickNo)
      .Message("OnClickBack", &CloudSave_Screen_CloudInfo::OnClickBack);
}
