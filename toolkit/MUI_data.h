#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

// The player's settings: ten on/off slots B0-B9 and nine level slots F0-F8, one text
// under the stored preference "MUI_data1". Also the UI scale factor and the wrap switch
// the toolkit shares. Slots hold zeros until Init or Load runs.
class MUI_data : public engine::Component {
 public:
  static constexpr int countB = 10;
  static constexpr int countF = 9;
  static constexpr int verNum = 1;

  static inline std::array<bool, countB> statesB{};
  static inline std::array<float, countF> statesF{};
  // UI scale factor last applied by the screen scaler.
  static inline float scale = 1;
  // When false, the word wrapper keeps lines that are not mostly ASCII letters unbroken.
  static inline bool lineBreak = true;
  // Set by the first Load, never cleared.
  static inline bool ready = false;

  // Bi; true for any index outside 0..9.
  static bool Get(int i);
  static void Set(int i, bool v);
  static void Switch(int i);
  // Fi; 1 for any index outside 0..8.
  static float GetFloat(int i);
  // Stores v clamped to 0..1.
  static void SetFloat(int i, float v);

  static void Init();
  static bool CanLoad();
  static void Load();
  static void Save();
  // "MUI_data" followed by the format version.
  static std::string Key();
  // The stored text of the current slots.
  static std::string ToText();
  // Back to the state of a fresh process, for tests.
  static void ResetForTests();
};
