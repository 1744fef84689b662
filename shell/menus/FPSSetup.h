#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CloudSave_Checkbox;
namespace engine {
class TextMesh;
}

// The frame-rate option: a limited and a high target frame rate taken from the display's
// refresh rate, the high one chosen by settings slot B9. Its checkboxes sit in the option
// panel; the main menu sets the rates up on its first frame.
class FPSSetup : public engine::Component {
 public:
  static inline int valLimited = 60;
  static inline int valHigh = 120;

  engine::Ref<CloudSave_Checkbox> checkboxLimited, checkboxHigh;
  engine::Ref<engine::TextMesh> textLimited, textHigh;

  // The two rates for a display refreshing at hz (0 or less: unknown), on a phone or not.
  struct Rates {
    int limited, high;
  };
  static Rates RatesFor(int hz, bool phone);
  static void Init();
  static void UpdateFramerate();

  void OnClickLimited(bool on);
  void OnClickHigh(bool on);

  void OnEnable() override;
  static void Describe(engine::TypeBuilder<FPSSetup>& t);
  static void ResetForTests();

 private:
  void Apply();
};
