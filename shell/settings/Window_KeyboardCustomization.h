#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"

// The window in which the player rebinds the keyboard actions: one line per rebindable
// action; a double click on a line, then a key press binds that key.
class Window_KeyboardCustomization : public engine::Component {
 public:
  // Longest pause between the two clicks of a double click, game seconds.
  static constexpr float doubleClickTime = 0.5f;

  engine::Ref<engine::TextMesh> firstLine;  // template of the lines
  engine::Ref<engine::TextMesh> nextLine;   // its distance from firstLine gives the spacing
  engine::Ref<engine::GameObject> buttonCloseToSettings;
  engine::Ref<engine::GameObject> buttonCloseToIngame;
  std::vector<engine::Ref<engine::TextMesh>> shortcutLines;
  int selectedIndex = -1;    // line waiting for a key
  int firstClickIndex = -1;  // line of a pending first click
  float firstClickTime = 0;  // game seconds

  static inline bool openingFromShortcut = false;
  // The battle opens the window with the key-help key: it then closes back to the battle.
  static void OnOpeningFromShortcut() { openingFromShortcut = true; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OnClickShortcut(int idx);
  void OnClickReset();
  // The text of line i.
  std::string LineText(int i) const;

  static void Describe(engine::TypeBuilder<Window_KeyboardCustomization>& t);

 private:
  void UpdateLine(int i);
  void UpdateAllLines();
  bool restoreBackKey_ = false;
};
