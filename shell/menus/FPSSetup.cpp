/*
 * Derives two frame rates from the display and applies the one chosen by a settings slot. Init
 * computes the rates into static fields, which the option panel later shows, so it has to run
 * before the panel opens; until then the defaults apply. A click on either checkbox sets the other
 * to its opposite, and Apply then stores the state of the high box and sets the new target rate.
 */
#include "shell/menus/FPSSetup.h"

#include <string>

#include "cloudsave/CloudSave_Checkbox.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/io/Application.h"
#include "engine/render/Display.h"
#include "engine/render/TextMesh.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
constexpr int highSlot = 9;  // B9: the high frame rate
}

FPSSetup::Rates FPSSetup::RatesFor(int hz, bool phone) {
  // On a phone 120 Hz gives 30 and 60, while 90 Hz, no multiple of 60, gives 30 and 90.
  if (phone) return {30, hz > 0 && hz % 60 != 0 ? hz : 60};
  if (hz <= 0) return {60, 120};
  if (hz <= 60) return {30, hz};
  // Above 60 Hz the limited rate divides the refresh rate where it can: 120 gives 60 and 120, 144
  // gives 72 and 144. Odd rates round down, so 165 gives 82.
  return {hz % 60 == 0 ? 60 : hz / 2, hz};
}

void FPSSetup::Init() {
  const int hz = Display::currentResolution().refreshRate;
  // An Android build running on a PC or on ChromeOS gets the desktop rates.
  const bool phone = (Platform::android || Platform::iOS) && !Platform::google_4_PC() &&
                     !Platform::google_ChromeOS();
  Rates r = RatesFor(hz, phone);
  valLimited = r.limited;
  valHigh = r.high;
  Log::Info("FPSSetup Init currentResolution.refreshRate=" + std::to_string(hz) +
            " valLimited=" + std::to_string(valLimited) + " valHigh=" + std::to_string(valHigh));
  UpdateFramerate();
}

void FPSSetup::UpdateFramerate() {
  // The slot is read next, so the settings must be loaded by then, whoever calls first.
  if (!MUI_data::ready) MUI_data::Load();
  Application::SetTargetFrameRate(MUI_data::Get(highSlot) ? valHigh : valLimited);
  Display::SetNeverSleep(true);
  Log::Info("FPSSetup UpdateFramerate " + std::to_string(Application::targetFrameRate()));
}

void FPSSetup::OnEnable() {
  if (!MUI_data::ready) MUI_data::Load();
  if (TextMesh* t = textLimited.Get()) t->text = std::to_string(valLimited);
  if (TextMesh* t = textHigh.Get()) t->text = std::to_string(valHigh);
  const bool high = MUI_data::Get(highSlot);
  if (CloudSave_Checkbox* c = checkboxLimited.Get()) c->SetChecked(!high);
  if (CloudSave_Checkbox* c = checkboxHigh.Get()) c->SetChecked(high);
}

void FPSSetup::OnClickLimited(bool) {
  // The new state is read from the checkbox itself, not from the message argument.
  if (checkboxLimited && checkboxHigh) checkboxHigh->SetChecked(!checkboxLimited->isChecked());
  Apply();
}

void FPSSetup::OnClickHigh(bool) {
  if (checkboxLimited && checkboxHigh) checkboxLimited->SetChecked(!checkboxHigh->isChecked());
  Apply();
}

void FPSSetup::Apply() {
  // The high box alone decides what is stored; without it the saved choice stays untouched.
  if (!checkboxHigh) return;
  MUI_data::Set(highSlot, checkboxHigh->isChecked());
  MUI_data::Save();
  UpdateFramerate();
}

void FPSSetup::ResetForTests() {
  valLimited = 60;
  valHigh = 120;
}

void FPSSetup::Describe(TypeBuilder<FPSSetup>& t) {
  t.Field("checkboxLimited", &FPSSetup::checkboxLimited)
      .Field("checkboxHigh", &FPSSetup::checkboxHigh)
      .Field("textLimited", &FPSSetup::textLimited)
      .Field("textHigh", &FPSSetup::textHigh)
      .Message("OnClickLimited", &FPSSetup::OnClickLimited)
      .Message("OnClickHigh", &FPSSetup::OnClickHigh);
}
