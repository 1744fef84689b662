#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/render/TextMesh.h"
#include "toolkit/TextSize.h"

// The on-screen keyboard whose own line a field is: told when Return ends the line.
class MUI_InputTextOwner {
 public:
  virtual ~MUI_InputTextOwner() = default;
  virtual void OnInputEnter() = 0;
};

// A one-line text field. Its text mesh (left-aligned, with a MUI_setup_TextArea whose W
// is the field's width) shows the part of the text around the cursor; a copy of it shows
// the blinking cursor. Input comes from typed keys (arrows, Home, End, Delete, backspace,
// Return, Tab to the next field, Insert pasting the copy buffer), from the device's
// touch keyboard where there is one, or from the on-screen keyboard. At most one field
// in the game takes input at a time; a press anywhere else ends it.
class MUI_InputText : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::TextMesh> emptyTextTip;  // shown while the visible text is empty
  bool onlySoftwareKeyboard = false;           // with a touch keyboard, open the on-screen one
  bool emailInput = false;
  bool passwordInput = false;  // every character shown as "•"
  bool hideTouchScreenKbdInput = false;
  std::string touchScreenKbdPlaceholderText;  // translation key
  float cursorBlinkOnTime = 0.8f;             // seconds of game time
  float cursorBlinkOffTime = 0.6f;
  float scrollSpeed = 0.15f;  // repeat interval of held arrow keys, seconds

  std::string textVal;
  std::u32string textBeforeCursor, textAfterCursor;
  bool initialized = false;
  int initializeDelay = 1;
  bool selected = false;  // taking input
  int updatesSinceClick = 0;
  std::shared_ptr<engine::TouchScreenKeyboard> touchKeyboard;
  float textMeshFieldWidth = 10;  // world units
  engine::Ref<engine::TextMesh> textMeshCursor;
  float cursorSize = 0;
  std::unique_ptr<TextSize> dictCharWidth;
  float cursorSetBlinkTime = 0;
  float lastScrollKeyTime = -100;
  int firstVisibleTextIndex = 0;
  float setClickCursorPos = -1;  // x of a press into the text from its left edge; -1 none
  float showTime = 0;
  engine::Ref<engine::Component> screenKeyboardOwner;  // a MUI_InputTextOwner
  bool allowInputInScreenKeyboard = false;
  std::u32string screenKeyboardInput;

  // The field taking input, or none.
  static inline engine::Ref<MUI_InputText> currentInputOwner;
  // Translates a key for the touch keyboard's placeholder and the on-screen keyboard's
  // label; the cloud save sets it to its game interface's translation. Unset: "".
  static inline std::function<std::string(const std::string&)> translateText;
  static std::string Translate(const std::string& key);

  const std::string& text() const { return textVal; }
  const std::string& GetText() const { return textVal; }
  // Cursor at the end.
  void SetText(const std::string& t);
  void SetText(const std::string& t, int cursorPos);
  void UpdateText();
  // true starts input as a click would (unless it runs); false ends it.
  void SetKeyboardInputActive(bool on);
  // Ends input.
  void CloseKeyboard();
  bool IsTakingInput() const { return selected; }

  void Down();
  void Click();

  void SetIsInputOfScreenKeyboard(engine::Component* owner);
  void SetAllowInputInScreenKeyboard() { allowInputInScreenKeyboard = true; }
  void AddScreenKeyboardInput(char32_t c);
  static bool TouchScreenKeyboardSupported();
  // Keeps what the font can show; drops characters outside the basic plane (emoji).
  std::u32string FilterCharacters(std::u32string_view s) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<MUI_InputText>& t);

 private:
  void StartInput(int cursorPos);
  void EndInput();
  engine::Task InputTask(int generation, std::string oldText);
  void CollectCharacters(std::u32string& before, bool& stop);
  // One key action of this frame; true when Tab found the next field.
  MUI_InputText* KeyAction(std::u32string& before, std::u32string& after);
  void MoveCursorToClick(std::u32string& before, std::u32string& after);
  MUI_InputText* NextField() const;
  void CreateCursor();
  void DestroyCursor();
  void CursorBlink();
  void MeasureFieldWidth();
  bool IsScreenKeyboardLine() const { return static_cast<bool>(screenKeyboardOwner); }
  void TellOwnerInputEnter();
  float Width(std::u32string_view s);
  std::u32string Shown(std::u32string_view t) const;

  int inputGeneration_ = 0;
  bool stopRequested_ = false;
};
