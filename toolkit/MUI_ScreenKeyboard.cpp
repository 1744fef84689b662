/*
 * Turns clicks on key objects into characters for the keyboard's own line and copies the finished
 * line into the field being edited. Show activates the object, loads the field's text into the
 * line and starts the line's input. OnKeyPressed finds a key's index on the base layout and queues
 * the character that the current layout has there. Enter ends in CloseKeyboard, which writes the
 * text back and deactivates the object; OnDisable then ends the line's input and brings back what
 * was hidden.
 */
#include "toolkit/MUI_ScreenKeyboard.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"

using namespace engine;

// The four layouts run in parallel: one index is the same key in each, so index 0 is q, Q, 1 and
// #. Each needs keyCount characters, with spaces filling the unused keys, and the base layout must
// not repeat a character, as FindKeyIndex takes the first match.
const std::u32string MUI_ScreenKeyboard::baseKeys = U"qwertyuiopasdfghjklzxcvbnm@ .";
const std::u32string MUI_ScreenKeyboard::shiftKeys = U"QWERTYUIOPASDFGHJKLZXCVBNM@ .";
const std::u32string MUI_ScreenKeyboard::sym1Keys = U"1234567890_&%=+-*()!?'\":;,@ .";
const std::u32string MUI_ScreenKeyboard::sym2Keys = U"#/\\[]{}<>|$~^`            @ .";

// Searches depth first, so a match deep below one child wins over a later sibling. The parent's
// own name is not tested.
GameObject* MUI_ScreenKeyboard::FindObject(GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (Transform* ch : parent->transform()->children()) {
    GameObject* g = ch->gameObject();
    if (g->name == name) return g;
    if (GameObject* found = FindObject(g, name)) return found;
  }
  return nullptr;
}

void MUI_ScreenKeyboard::InitTextKeys() {
  for (int i = 0; i < keyCount; ++i) {
    const std::string keyName = Str::EncodeUtf8(baseKeys[static_cast<size_t>(i)]);
    GameObject* key = FindObject(gameObject(), keyName);
    if (!key) {
      if (errorMissingButtons) Log::Error("Can't find key button for key " + keyName);
      // The label reference stays empty, and FillTextKeys skips it.
      continue;
    }
    textKeys[static_cast<size_t>(i)] = key->GetComponentInChildren<TextMesh>(true);
  }
  if (GameObject* shift = FindObject(gameObject(), "SHIFT")) {
    for (Transform* ch : shift->transform()->children()) {
      GameObject* g = ch->gameObject();
      // The child with a text mesh is the label for the symbol pages, one without is the icon for
      // the letters.
      if (auto* t = g->GetComponent<TextMesh>())
        textSHIFT = t;
      else
        iconSHIFT = g;
    }
  } else if (errorMissingButtons) {
    Log::Error("Can't find key button for key SHIFT");
  }
  if (GameObject* sym = FindObject(gameObject(), "SYMBOLS"))
    textSYMBOLS = sym->GetComponentInChildren<TextMesh>(true);
  else if (errorMissingButtons)
    Log::Error("Can't find key button for key SYMBOLS");
}

void MUI_ScreenKeyboard::Initialize() {
  if (initialized) return;
  // OnEnable and Start both call this, and whichever comes first does the work.
  initialized = true;
  InitTextKeys();
  FillTextKeys();
  if (MUI_InputText* line = inputText.Get())
    line->SetIsInputOfScreenKeyboard(this);
  else
    Log::Error("inputText missing");
}

// shiftMode counts only on the letter page. An index out of range gives a space.
char32_t MUI_ScreenKeyboard::GetCurrentKey(int i) const {
  if (i < 0 || i >= keyCount) return U' ';
  const auto at = static_cast<size_t>(i);
  if (symMode == 1) return sym1Keys[at];
  if (symMode == 2) return sym2Keys[at];
  return shiftMode ? shiftKeys[at] : baseKeys[at];
}

void MUI_ScreenKeyboard::FillTextKeys() {
  for (int i = 0; i < keyCount; ++i)
    if (TextMesh* t = textKeys[static_cast<size_t>(i)].Get())
      t->text = Str::EncodeUtf8(GetCurrentKey(i));
  // The labels name where a press leads: SYMBOLS shows "aB" on a symbol page, and SHIFT shows "12"
  // on page 2 because it returns to page 1.
  if (TextMesh* t = textSYMBOLS.Get()) t->text = symMode > 0 ? "aB" : "#12";
  if (GameObject* icon = iconSHIFT.Get()) icon->SetActive(symMode == 0);
  if (TextMesh* t = textSHIFT.Get()) {
    t->gameObject()->SetActive(symMode > 0);
    t->text = symMode == 2 ? "12" : "#/";
  }
}

// Only the first character of the name is compared, and always with the base layout: "w" gives 1
// whatever page is showing, "Q" gives -1.
int MUI_ScreenKeyboard::FindKeyIndex(const std::string& name) const {
  std::u32string n = Str::DecodeUtf8(name);
  if (n.empty()) return -1;
  size_t at = baseKeys.find(n[0]);
  return at == std::u32string::npos ? -1 : static_cast<int>(at);
}

void MUI_ScreenKeyboard::OnKeyPressed(const std::string& keyName) {
  MUI_InputText* line = inputText.Get();
  if (keyName == "SHIFT") {
    // On the symbol pages SHIFT changes the page and leaves shiftMode alone. Capitals stay on
    // until SHIFT is pressed again on the letters or the keyboard is reopened.
    if (symMode == 1)
      symMode = 2;
    else if (symMode == 2)
      symMode = 1;
    else
      shiftMode = !shiftMode;
    FillTextKeys();
    return;
  }
  if (keyName == "SYMBOLS") {
    symMode = symMode == 0 ? 1 : 0;
    FillTextKeys();
    return;
  }
  if (keyName == "BACKSPACE") {
    // Queued like any character; the line's CollectCharacters turns it into a deletion.
    if (line) line->AddScreenKeyboardInput(U'\b');
    return;
  }
  if (keyName == "ENTER") {
    CloseKeyboard();
    return;
  }
  int index = FindKeyIndex(keyName);
  if (index < 0) {
    Log::Error("Unknown key");
    return;
  }
  // On the first symbol page the key named "w" has index 1 and gives 2.
  char32_t c = GetCurrentKey(index);
  // The blank keys of the second symbol page.
  if (c == U' ' && baseKeys[static_cast<size_t>(index)] != U' ') return;
  if (line) line->AddScreenKeyboardInput(c);
}

void MUI_ScreenKeyboard::Show(MUI_InputText* field, const std::string& label, GameObject* toHide) {
  if (!field) {
    gameObject()->SetActive(false);
    return;
  }
  // Comes before the line is used, because OnEnable runs Initialize, which marks the line as this
  // keyboard's own before its input starts.
  gameObject()->SetActive(true);
  fillInput = field;
  hideScreen = toHide;
  if (MUI_InputText* line = inputText.Get()) {
    // Set before SetText, which draws the text and needs to know whether to mask it.
    line->passwordInput = field->passwordInput;
    line->SetText(field->text());
    if (!line->IsTakingInput()) line->SetKeyboardInputActive(true);
  }
  if (TextMesh* l = inputLabel.Get()) l->text = label;
  if (GameObject* h = hideScreen.Get()) h->SetActive(false);
}

void MUI_ScreenKeyboard::OnEnable() {
  Initialize();
  for (auto& w : hideShowWindows)
    if (GameObject* g = w.Get()) g->SetActive(false);
  // Each opening starts with the small letters, whatever page was left showing.
  shiftMode = false;
  symMode = 0;
  FillTextKeys();
}

// Runs however the keyboard is hidden, so CancelKeyboard also gets the line closed and the screen
// behind shown again.
void MUI_ScreenKeyboard::OnDisable() {
  if (MUI_InputText* line = inputText.Get()) line->CloseKeyboard();
  if (GameObject* h = hideScreen.Get()) h->SetActive(true);
  for (auto& w : hideShowWindows)
    if (GameObject* g = w.Get()) g->SetActive(true);
}

// Cuts line breaks at both ends and keeps those inside: "\nab\ncd\r\n" becomes "ab\ncd". A text of
// line breaks alone becomes empty.
std::string MUI_ScreenKeyboard::TrimEndLineCharacters(const std::string& text) {
  size_t b = text.find_first_not_of("\r\n");
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of("\r\n");
  return text.substr(b, e - b + 1);
}

void MUI_ScreenKeyboard::CloseKeyboard() {
  MUI_InputText* field = fillInput.Get();
  if (!field) {
    gameObject()->SetActive(false);
    return;
  }
  if (GameObject* h = hideScreen.Get()) h->SetActive(true);
  // The text is taken while the line is still active, before the deactivation below ends its
  // input.
  if (MUI_InputText* line = inputText.Get()) field->SetText(TrimEndLineCharacters(line->text()));
  // With the field forgotten, a second Enter only hides the keyboard and writes nothing.
  fillInput = nullptr;
  gameObject()->SetActive(false);
}

void MUI_ScreenKeyboard::CancelKeyboard() {
  // Dropped without copying, so the edited line never reaches the field.
  fillInput = nullptr;
  gameObject()->SetActive(false);
}

void MUI_ScreenKeyboard::Describe(TypeBuilder<MUI_ScreenKeyboard>& t) {
  t.Field("inputLabel", &MUI_ScreenKeyboard::inputLabel)
      .Field("inputText", &MUI_ScreenKeyboard::inputText)
      .Field("hideShowWindows", &MUI_ScreenKeyboard::hideShowWindows)
      .Field("errorMissingButtons", &MUI_ScreenKeyboard::errorMissingButtons)
      .Message("OnKeyPressed", &MUI_ScreenKeyboard::OnKeyPressed)
      .Message("CloseKeyboard", &MUI_ScreenKeyboard::CloseKeyboard)
      .Message("CancelKeyboard", &MUI_ScreenKeyboard::CancelKeyboard);
}
