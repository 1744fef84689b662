/*
 * Holds the settings in static arrays and moves them to and from one stored text. Load fills in
 * the defaults through Init and then overwrites them with what the text contains; Save writes the
 * text that ToText builds. The accessors check the index, so a bad one reads as "on" or full level
 * and writes nothing.
 */
#include "toolkit/MUI_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "toolkit/Platform.h"

using namespace engine;

bool MUI_data::Get(int i) { return i < 0 || i >= countB ? true : statesB[static_cast<size_t>(i)]; }

void MUI_data::Set(int i, bool v) {
  if (i >= 0 && i < countB) statesB[static_cast<size_t>(i)] = v;
}

void MUI_data::Switch(int i) {
  if (i >= 0 && i < countB) statesB[static_cast<size_t>(i)] = !statesB[static_cast<size_t>(i)];
}

float MUI_data::GetFloat(int i) {
  return i < 0 || i >= countF ? 1.0f : statesF[static_cast<size_t>(i)];
}

void MUI_data::SetFloat(int i, float v) {
  if (i >= 0 && i < countF) statesF[static_cast<size_t>(i)] = v < 0 ? 0 : (v > 1 ? 1 : v);
}

void MUI_data::Init() {
  statesB.fill(true);
  int hz = Screen::refreshRate();
  // Outside the first two platforms, and never on Android or iOS, the reported rate decides: 60
  // gives true, 144 or 0 gives false.
  statesB[9] = Platform::google_4_PC() || Platform::google_ChromeOS() ||
               (!Platform::android && !Platform::iOS && hz >= 1 && hz <= 60);
  statesF.fill(1.0f);
  statesF[8] = 0.5f;
}

// A new verNum means a new key, so text stored under the old one is no longer found and the
// defaults apply.
std::string MUI_data::Key() { return "MUI_data" + std::to_string(verNum); }

bool MUI_data::CanLoad() { return PlayerPrefs::HasKey(Key()); }

void MUI_data::Load() {
  // Runs first so that slots a shorter stored text does not reach keep their defaults.
  Init();
  // A fresh install has no settings text: the defaults stand as they are.
  if (CanLoad()) {
    std::string text = PlayerPrefs::GetString(Key(), "");
    std::vector<std::string> parts = Str::Split(text, '|');
    const std::string& bools = parts[0];
    // From "101|0.5x1" B0 and B2 become true and B1 false, F0 becomes 0.5 and F1 1; the other
    // slots stay as Init left them.
    for (size_t i = 0; i < bools.size() && i < static_cast<size_t>(countB); ++i)
      statesB[i] = bools[i] == '1';
    std::vector<std::string> floats = Str::Split(parts.size() > 1 ? parts[1] : std::string(), 'x');
    for (size_t i = 0; i < floats.size() && i < static_cast<size_t>(countF); ++i) {
      // Some device locales stored the number with a decimal comma.
      auto v = Num::ParseFloat(Str::Replace(floats[i], ",", "."), true);
      // A damaged text cannot push a level past 0..1; "NaN" keeps the default.
      if (!v)
        statesF[i] = 0.0f;
      else if (!std::isnan(*v))
        statesF[i] = std::clamp(*v, 0.0f, 1.0f);
    }
  }
  ready = true;
}

// Writes ten digits, '|', then nine numbers joined by 'x'; Load splits on the same characters, so
// the two must change together.
std::string MUI_data::ToText() {
  std::string s;
  for (bool b : statesB) s += b ? '1' : '0';
  s += '|';
  for (int i = 0; i < countF; ++i) {
    if (i) s += 'x';
    s += Num::Format(statesF[static_cast<size_t>(i)]);
  }
  return s;
}

void MUI_data::Save() {
  std::string text = ToText();
  PlayerPrefs::SetString(Key(), text);
  PlayerPrefs::Save();
  Log::Debug("Save: " + text);
}

void MUI_data::ResetForTests() {
  statesB.fill(false);
  statesF.fill(0.0f);
  scale = 1;
  lineBreak = true;
  ready = false;
}
