#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

// The game's 3D push button: shrinks while pressed and, on release, sends its message
// `fun` with the int `param` to `parent`. A drag that starts on it cancels the click.
// One process-wide lock silences every button for a moment (a screen that is changing).
class Button : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::TextMesh> textMesh2;
  engine::Ref<engine::GameObject> glow;    // hidden at creation
  engine::Ref<engine::GameObject> lockGO;  // shown while disabled; hidden at creation
  engine::Ref<engine::GameObject> upgraded;
  engine::Ref<engine::GameObject> icon;    // its material changes with ChangeColor
  engine::Ref<engine::GameObject> parent;  // receiver of the click
  std::string fun;
  int param = 0;
  bool enable = true;
  std::shared_ptr<engine::Material> materialDisable;  // optional
  std::shared_ptr<engine::Material> materialEnable;   // taken from the renderer at creation
  engine::Color colorDisable{0, 0, 0, 0.4f};
  engine::Color colorEnable{0, 0, 0, 1};  // replaced at creation by the caption's colour
  engine::Color colorGreen{0.3f, 0.8f, 0.3f, 1};
  std::string baseText;  // the caption's translation key, taken from the caption at creation
  bool isDown = false;
  float downScale = 0.9f;

  // The lock swallows every button's click for 1 s of game time, or until Unlock. It
  // outlives scene loads.
  static inline bool locked = false;
  static inline float lockTime = 0;
  static void Lock();
  static void Unlock();
  // Back to the state of a fresh process, for tests.
  static void ResetForTests() {
    locked = false;
    lockTime = 0;
  }

  void SetText(const std::string& s);
  void Translate();
  void SetTextNoTranslate(const std::string& s);
  void SetText2(const std::string& s);
  void SetParentFunParam(engine::GameObject* p, const std::string& f, int pa);
  void SetColorEnable(engine::Color c) { colorEnable = c; }
  void Enable();
  void Disable();
  // Marks a finished item: the icon takes the disabled material, the caption turns green.
  void ChangeColor();

  // The input hub's press and release.
  void Down();
  void Up();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  static void Describe(engine::TypeBuilder<Button>& t);

 private:
  void LetGo();
  void SetCaptionColor(engine::Color c);
  engine::Vector3 pressedFrom_{1, 1, 1};  // the scale before the press
};
