/*
 * Sets its object's local scale from the screen height and keeps the same factor in
 * MUI_data::scale. UpdateScale starts again from the design scale in myScale on each run, so
 * repeated runs do not compound. It runs once at startup, from Awake or Start depending on
 * updateOnAwake, and again when Update sees a size other than oldW and oldH.
 */
#include "toolkit/MUI_setup_Scaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"

using namespace engine;

const std::vector<MUI_setup_Scaler::TestResolutionConfig> MUI_setup_Scaler::testResolutions = {
    {2560, 1440, 577, false, "Screen_Android_Phone_16_9_2560_x_1440"},
    {1920, 1200, 323, false, "Screen_Android_Tablet_16_10_1920_x_1200"},
    {2560, 1600, 300, false, "Screen_Android_Tablet_16_10_2560_x_1600"},
    {2208, 1242, 401, false, "Screen_iPhone_16_9_2208_x_1242"},
    {2688, 1242, 458, false, "Screen_iPhoneX_wide_2688_x_1242"},
    {2732, 2048, 264, false, "Screen_iPad_4_3_2732_x_2048"},
    {1920, 1080, 0, true, "Screen_PC_16_9_1920_x_1080"},
    {2560, 1600, 0, true, "Screen_Mac_16_10_2560_x_1600"},
};

void MUI_setup_Scaler::Awake() {
  // A scale near zero means "not set yet"; a value already given to the field is kept.
  if (myScale.sqrMagnitude() < 1e-10f) myScale = transform()->localScale;
  if (updateOnAwake) UpdateScale();
}

void MUI_setup_Scaler::Start() {
  if (!updateOnAwake) UpdateScale();
}

void MUI_setup_Scaler::Update() {
  if (Screen::width() != oldW || Screen::height() != oldH) UpdateScale();
}

void MUI_setup_Scaler::UpdateScale() {
  Transform* t = transform();
  if (myScale.sqrMagnitude() < 1e-10f) myScale = t->localScale;
  t->localScale = myScale;
  MUI_data::scale = 1;

  int w = Screen::width(), h = Screen::height();
  float v, c = 1;
  if (Platform::android || Platform::iOS) {
    // The screen height in millimetres; a device that reports no density counts as a
    // tall screen (150 mm) rather than dividing by zero.
    float dpi = Screen::dpi();
    v = dpi > 0 ? static_cast<float>(h) * 25.4f / dpi : 150.0f;
    // The upper limit keeps the handheld factor from falling below 90 / 150 = 0.6: 2048 pixels at
    // 264 dpi is 197 mm and becomes 150, while 1440 at 577 dpi is 63 mm and keeps the design
    // scale.
    v = std::clamp(v, 40.0f, 150.0f);
    c = h < w ? 1.0f : 0.75f;
  } else {
    // Desktop heights become nominal millimetres, 480 pixels counting as 90: 1080 gives 202.5,
    // times 0.8 is 162, so the factor is 90 / 162 = 0.56.
    v = static_cast<float>(h) * maxScreenHeightInMM / 480.0f;
    if (h > 1500)
      v *= 0.5f;
    else if (h > 1080)
      v *= 0.7f;
    else if (h > 950)
      v *= 0.8f;
  }
  oldH = h;
  oldW = w;
  if (v >= maxScreenHeightInMM) {
    float f = maxScreenHeightInMM / v;
    MUI_data::scale = f;
    t->localScale = myScale * f;
  }
  if (c != 1) {
    MUI_data::scale *= c;
    t->localScale = t->localScale * c;
  }
}

void MUI_setup_Scaler::Describe(TypeBuilder<MUI_setup_Scaler>& t) {
  t.Field("updateOnAwake", &MUI_setup_Scaler::updateOnAwake)
      .Field("myScale", &MUI_setup_Scaler::myScale)
      .Message("UpdateScale", &MUI_setup_Scaler::UpdateScale);
}
