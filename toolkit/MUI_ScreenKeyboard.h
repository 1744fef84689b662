#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "toolkit/MUI_InputText.h"

// The in-game keyboard, for fields whose device keyboard is not wanted. It has its own
// line (a MUI_InputText), four layouts of 29 keys (letters, capitals, two pages of
// symbols), SHIFT, SYMBOLS, BACKSPACE and ENTER. Opened for a field it takes the field's
// text (masked for a password), hides the screen behind it, and on Enter writes the
// edited text back. Each key is an object below it named by its letter on the base
// layout (the space key by a single space), with a text mesh as its label; a key's click
// sends its object's name to OnKeyPressed.
class MUI_ScreenKeyboard : public engine::Component, public MUI_InputTextOwner {
 public:
  static constexpr int keyCount = 29;
  static const std::u32string baseKeys, shiftKeys, sym1Keys, sym2Keys;

  engine::Ref<engine::TextMesh> inputLabel;                      // what is being entered (optional)
  engine::Ref<MUI_InputText> inputText;                          // the keyboard's own line
  std::vector<engine::Ref<engine::GameObject>> hideShowWindows;  // hidden while it shows
  bool errorMissingButtons = true;

  engine::Ref<MUI_InputText> fillInput;  // the field being edited
  engine::Ref<engine::GameObject> hideScreen;
  bool shiftMode = false;
  int symMode = 0;  // 0 letters, 1 and 2 the symbol pages
  std::array<engine::Ref<engine::TextMesh>, keyCount> textKeys;
  engine::Ref<engine::TextMesh> textSHIFT;
  engine::Ref<engine::GameObject> iconSHIFT;
  engine::Ref<engine::TextMesh> textSYMBOLS;
  bool initialized = false;

  void Initialize();
  // Opens the keyboard for a field; without a field it only hides the keyboard.
  void Show(MUI_InputText* field, const std::string& label, engine::GameObject* toHide);
  // Enter: writes the line back into the field and hides the keyboard.
  virtual void CloseKeyboard();
  // Hides the keyboard and leaves the field as it was.
  void CancelKeyboard();
  void OnInputEnter() override { CloseKeyboard(); }
  void OnKeyPressed(const std::string& keyName);
  int FindKeyIndex(const std::string& name) const;
  char32_t GetCurrentKey(int i) const;
  void FillTextKeys();
  void InitTextKeys();
  static engine::GameObject* FindObject(engine::GameObject* parent, const std::string& name);
  static std::string TrimEndLineCharacters(const std::string& text);

  void Start() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::TypeBuilder<MUI_ScreenKeyboard>& t);
};
