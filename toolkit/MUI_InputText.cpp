/*
 * Runs a one-line text field whose text is kept split at the cursor into textBeforeCursor and
 * textAfterCursor. Click or SetKeyboardInputActive leads to StartInput, which starts the coroutine
 * InputTask. Frame by frame the task edits copies of the two halves, for typed keys with
 * CollectCharacters and KeyAction, and commits a change through UpdateText to SetText, which also
 * works out the visible slice and the cursor's place. EndInput raises inputGeneration_, by which a
 * running task knows that it is over. Drawing and measuring wait for the first Update, which
 * creates the TextSize that Width needs.
 */
#include "toolkit/MUI_InputText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "toolkit/ClipboardHelper.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_setup_TextArea.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
constexpr char32_t kMask = U'\u2022';  // "•"
constexpr char32_t kBackspace = U'\b';

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

std::string MUI_InputText::Translate(const std::string& key) {
  if (key.empty() || !translateText) return {};
  return translateText(key);
}

bool MUI_InputText::TouchScreenKeyboardSupported() {
  if (Platform::winStore) return false;
  return TouchScreenKeyboard::isSupported();
}

// --- Life cycle -------------------------------------------------------------------------

void MUI_InputText::Awake() {
  // Update counts this down, so measuring and the first drawing happen in the first Update.
  initializeDelay = 1;
  TextMesh* tm = textMesh.Get();
  if (!tm) {
    Log::Error("MUI_InputText: textMesh missing on " + name());
    return;
  }
  // The field only needs the area's width: the text must not shrink as it grows.
  if (auto* area = tm->GetComponent<MUI_setup_TextArea>())
    area->SetEnabled(false);
  else
    Log::Error("MUI_setup_TextArea required for text size");
  // A text set before Awake wins over the one already in the mesh.
  if (textVal.empty()) textVal = tm->text;
}

void MUI_InputText::Start() {
  if (TextMesh* tm = textMesh.Get(); tm && tm->alignment != TextAlignment::Left)
    Log::Error("textMesh - Alignment - supportowany tylko Left, inne nie mają sensu");
  // While input runs, this call would move the cursor to the end.
  if (!selected) SetText(textVal);
}

void MUI_InputText::OnEnable() { showTime = Time::time(); }

void MUI_InputText::OnDisable() {
  if (selected) EndInput();
}

void MUI_InputText::OnDestroy() {
  if (selected) EndInput();
  DestroyCursor();
}

// Turns the area's W into the world units that Width's results are compared with: W = 4 under a
// parent scaled by 0.5 gives 2. Update calls it once, so the scale has to be final by the first
// Update.
void MUI_InputText::MeasureFieldWidth() {
  TextMesh* tm = textMesh.Get();
  if (!tm) return;
  auto* area = tm->GetComponent<MUI_setup_TextArea>();
  if (!area) {
    textMeshFieldWidth = 10;
    return;
  }
  Transform* parent = tm->transform()->parent();
  textMeshFieldWidth = area->W * (parent ? parent->lossyScale().x : 1.0f);
}

void MUI_InputText::Update() {
  if (initializeDelay > 0 && --initializeDelay == 0) {
    // Has to be set before UpdateText, because SetText stores the text but returns before drawing
    // while this is false.
    initialized = true;
    if (TextMesh* tm = textMesh.Get()) dictCharWidth = std::make_unique<TextSize>(tm);
    MeasureFieldWidth();
    UpdateText();
  }
  // Down and Click set this to 0, so the press that hit the field itself does not end the input:
  // counts 1, 2 and 3 fail the test below, 4 is the first to pass.
  ++updatesSinceClick;
  // A press anywhere else ends the input; the on-screen keyboard's line stays open while
  // its keys are pressed.
  if (selected && MUI_Input::lastUpdateClickDown && updatesSinceClick > 3 &&
      !IsScreenKeyboardLine())
    EndInput();
  CursorBlink();
}

// --- Drawing ----------------------------------------------------------------------------

float MUI_InputText::Width(std::u32string_view s) {
  // Gives 0 until the first Update has created dictCharWidth.
  if (!dictCharWidth || s.empty()) return 0;
  return dictCharWidth->GetTextWidth(Str::EncodeUtf8(s));
}

// Puts exactly one mask character for each real one, so an index into the shown text is also an
// index into the real text. SetText and MoveCursorToClick rely on this.
std::u32string MUI_InputText::Shown(std::u32string_view t) const {
  if (passwordInput) return std::u32string(t.size(), kMask);
  return std::u32string(t);
}

void MUI_InputText::SetText(const std::string& t) {
  // The cursor position counts characters, not UTF-8 bytes: "é" takes two bytes but counts as one.
  SetText(t, static_cast<int>(Str::DecodeUtf8(t).size()));
}

// Stores the text, splits it at the cursor, then fits a window of it into the field. The window's
// start, firstVisibleTextIndex, is kept between calls, so the text scrolls only when the cursor
// would leave the window.
void MUI_InputText::SetText(const std::string& t, int cursorPos) {
  textVal = t;
  std::u32string all = Str::DecodeUtf8(t);
  size_t at = static_cast<size_t>(Clamp(cursorPos, 0, static_cast<int>(all.size())));
  textBeforeCursor = all.substr(0, at);
  textAfterCursor = all.substr(at);
  if (!initialized) return;
  TextMesh* tm = textMesh.Get();
  if (!tm) return;

  const std::u32string s = Shown(all);
  const int n = static_cast<int>(s.size());
  const int cursor = static_cast<int>(at);
  // The new text may be shorter than the old window start.
  firstVisibleTextIndex = Clamp(firstVisibleTextIndex, 0, n);
  if (cursor <= firstVisibleTextIndex) {
    if (cursor == 0) {
      firstVisibleTextIndex = 0;
    } else {
      // Scroll back by half a field, so the text before the cursor comes into view.
      float stepped = 0;
      // With a field 10 wide, characters 1 wide and both window start and cursor at 20, this takes
      // five steps and leaves the start at 15.
      while (firstVisibleTextIndex > 0 && stepped < textMeshFieldWidth / 2) {
        --firstVisibleTextIndex;
        stepped += Width(std::u32string_view(s).substr(firstVisibleTextIndex, 1));
      }
      // A cursor further left than that, say at 3, becomes the window start itself. The start must
      // not pass the cursor, because their difference is cast to size_t below.
      firstVisibleTextIndex = std::min(firstVisibleTextIndex, cursor);
    }
  }
  std::u32string v = s.substr(static_cast<size_t>(firstVisibleTextIndex));
  if (TextMesh* c = textMeshCursor.Get()) {
    float w = Width(
        std::u32string_view(v).substr(0, static_cast<size_t>(cursor - firstVisibleTextIndex)));
    // Drops characters on the left until the text before the cursor fits: with the cursor at 12, a
    // field 10 wide and characters 1 wide, the start moves from 0 to 2. Without a cursor object
    // this step is skipped and the text is cut on the right only.
    while (w > textMeshFieldWidth && !v.empty()) {
      w -= Width(std::u32string_view(v).substr(0, 1));
      v.erase(0, 1);
      ++firstVisibleTextIndex;
    }
    Vector3 p = c->transform()->position();
    // w is now the width between the window's left edge and the cursor; half the bar's own width
    // is taken off to centre it on the gap between two characters. This holds for left-aligned
    // text only.
    p.x = tm->transform()->position().x + w - cursorSize / 2;
    c->transform()->SetPosition(p);
  }
  // What still sticks out on the right is cut from the drawn text; textVal keeps it.
  float vw = Width(v);
  while (!v.empty() && vw > textMeshFieldWidth) {
    vw -= Width(std::u32string_view(v).substr(v.size() - 1));
    v.pop_back();
  }
  tm->text = Str::EncodeUtf8(v);
  if (TextMesh* tip = emptyTextTip.Get()) tip->gameObject()->SetActive(v.empty());
}

void MUI_InputText::UpdateText() {
  // The joined text is a temporary built before the call, since SetText overwrites both halves.
  SetText(Str::EncodeUtf8(textBeforeCursor + textAfterCursor),
          static_cast<int>(textBeforeCursor.size()));
}

// --- Cursor -----------------------------------------------------------------------------

void MUI_InputText::CreateCursor() {
  TextMesh* tm = textMesh.Get();
  if (!tm || textMeshCursor) return;
  GameObject* src = tm->gameObject();
  GameObject* go = CreateGameObject("Cursor");
  go->layer = src->layer;
  // The cursor becomes a sibling of the text with the same local transform and font, so the bar
  // matches the text's size; SetText later moves only its x.
  go->transform()->SetParent(src->transform()->parent(), false);
  go->transform()->localPosition = src->transform()->localPosition;
  go->transform()->localRotation = src->transform()->localRotation;
  go->transform()->localScale = src->transform()->localScale;
  auto* c = go->AddComponent<TextMesh>();
  c->font = tm->font;
  c->fontSize = tm->fontSize;
  c->characterSize = tm->characterSize;
  c->lineSpacing = tm->lineSpacing;
  c->anchor = tm->anchor;
  c->alignment = tm->alignment;
  c->color = tm->color;
  c->richText = false;
  c->text = "|";
  auto* r = go->AddComponent<MeshRenderer>();
  if (auto* sr = src->GetComponent<Renderer>()) r->sharedMaterials = sr->sharedMaterials;
  textMeshCursor = c;
  cursorSize = Width(U"|");
  // Starts hidden with the blink already due, so the next CursorBlink shows it.
  go->SetActive(false);
  cursorSetBlinkTime = Time::time();
}

void MUI_InputText::DestroyCursor() {
  if (TextMesh* c = textMeshCursor.Get()) Destroy(c->gameObject());
  // Cleared at once, so that the SetText call in EndInput finds no cursor and does not scroll for
  // one.
  textMeshCursor = nullptr;
}

void MUI_InputText::CursorBlink() {
  TextMesh* c = textMeshCursor.Get();
  if (!c) return;
  GameObject* go = c->gameObject();
  const float now = Time::time();
  // Held arrows keep the cursor in sight.
  if (now - lastScrollKeyTime < 2 * scrollSpeed) {
    go->SetActive(true);
    return;
  }
  if (now < cursorSetBlinkTime) return;
  const bool show = !go->activeSelf();
  go->SetActive(show);
  cursorSetBlinkTime = now + (show ? cursorBlinkOnTime : cursorBlinkOffTime);
}

// --- Presses ----------------------------------------------------------------------------

void MUI_InputText::Down() { updatesSinceClick = 0; }

// Starts input on the first click and moves the cursor on later ones. With onlySoftwareKeyboard on
// a device with a touch keyboard, the first click is passed to an object that opens the on-screen
// keyboard; if none is found, normal input starts.
void MUI_InputText::Click() {
  updatesSinceClick = 0;
  if (!selected) {
    if (onlySoftwareKeyboard && TouchScreenKeyboardSupported()) {
      auto opener = [](Transform* t) -> GameObject* {
        for (Transform* ch : t->children())
          if (ch->gameObject()->GetComponent("MUI_Show_ScreenKeyboard")) return ch->gameObject();
        return nullptr;
      };
      // Looks among the field's own children first, then among its parent's children.
      GameObject* found = opener(transform());
      if (!found && transform()->parent()) found = opener(transform()->parent());
      if (found) {
        found->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
        return;
      }
    }
    StartInput(static_cast<int>(Str::DecodeUtf8(textVal).size()));
    return;
  }
  // Only notes the distance from the text's left edge; InputTask picks it up on its next pass,
  // where a negative value means no press.
  if (TextMesh* tm = textMesh.Get())
    setClickCursorPos = MUI_Input::hitPointMUI.x - tm->transform()->position().x;
}

void MUI_InputText::SetKeyboardInputActive(bool on) {
  if (on) {
    // Goes straight to StartInput without Click's search for an opener, which lets the on-screen
    // keyboard start its own line this way.
    if (!selected) StartInput(static_cast<int>(Str::DecodeUtf8(textVal).size()));
  } else if (selected) {
    EndInput();
  }
}

void MUI_InputText::CloseKeyboard() {
  if (selected) EndInput();
}

// With an owner set, the field survives presses elsewhere, reads screenKeyboardInput, and leaves
// typed keys and the device's keyboard alone unless allowInputInScreenKeyboard is set.
void MUI_InputText::SetIsInputOfScreenKeyboard(Component* owner) { screenKeyboardOwner = owner; }

void MUI_InputText::AddScreenKeyboardInput(char32_t c) {
  if (!IsScreenKeyboardLine())
    Log::Error("AddScreenKeyboardInput - only for InputOfScreenKeyboard");
  // Waits here until CollectCharacters empties the queue on the input task's next pass.
  screenKeyboardInput.push_back(c);
}

void MUI_InputText::TellOwnerInputEnter() {
  // The owner may end this field's input inside the call: MUI_ScreenKeyboard hides itself, and its
  // OnDisable closes this line. Callers must therefore check the generation before they end the
  // input themselves.
  if (auto* owner = dynamic_cast<MUI_InputTextOwner*>(screenKeyboardOwner.Get()))
    owner->OnInputEnter();
}

std::u32string MUI_InputText::FilterCharacters(std::u32string_view s) const {
  const TextMesh* tm = textMesh.Get();
  std::u32string out;
  for (char32_t c : s) {
    if (c > 0xFFFF) continue;  // emoji and the rest beyond the basic plane
    if (tm && !tm->HasCharacter(c)) continue;
    out.push_back(c);
  }
  return out;
}

// --- Input ------------------------------------------------------------------------------

void MUI_InputText::StartInput(int cursorPos) {
  if (MUI_InputText* other = currentInputOwner.Get(); other && other != this) other->EndInput();
  // Kept so that cancelling the touch keyboard can bring it back.
  std::string oldText = textVal;
  selected = true;
  stopRequested_ = false;
  currentInputOwner = this;
  CreateCursor();
  const int n = static_cast<int>(Str::DecodeUtf8(textVal).size());
  // The first call scrolls to the end of the text, the second moves the cursor back and scrolls
  // only if it must. With 30 characters 1 wide in a field 10 wide, the window starts at 20, and a
  // cursor at 25 leaves it there.
  SetText(textVal, n);
  SetText(textVal, Clamp(cursorPos, 0, n));
  // A new number also outdates any earlier task of this field.
  const int generation = ++inputGeneration_;
  StartCoroutine(InputTask(generation, std::move(oldText)));
}

void MUI_InputText::EndInput() {
  ++inputGeneration_;  // the running input task ends without touching the field again
  if (touchKeyboard) {
    touchKeyboard->Close();
    touchKeyboard.reset();
  }
  selected = false;
  // The cursor goes before SetText, and the window start returns to 0, so the idle field shows the
  // beginning of its text.
  DestroyCursor();
  firstVisibleTextIndex = 0;
  SetText(textVal);
  if (currentInputOwner.Get() == this) currentInputOwner = nullptr;
}

// Holds the field through a Ref because it can be destroyed or ended during any co_await. After
// each wait, running() or the generation has to be checked before a member is touched.
Task MUI_InputText::InputTask(int generation, std::string oldText) {
  Ref<MUI_InputText> self(this);
  auto running = [&] {
    MUI_InputText* f = self.Get();
    return f && f->selected && f->inputGeneration_ == generation;
  };

  // The device's touch keyboard, unless this is the on-screen keyboard's own line.
  if ((!IsScreenKeyboardLine() || allowInputInScreenKeyboard) && TouchScreenKeyboardSupported()) {
    TouchScreenKeyboard::hideInput = hideTouchScreenKbdInput;
    // The device's keyboard gets only the part before the cursor; the rest stays in
    // textAfterCursor.
    touchKeyboard = TouchScreenKeyboard::Open(
        Str::EncodeUtf8(textBeforeCursor),
        emailInput ? TouchScreenKeyboardType::EmailAddress : TouchScreenKeyboardType::Default,
        false, false, passwordInput, false, Translate(touchScreenKbdPlaceholderText));
    co_await WaitForSeconds(0.3f);
    if (!running()) co_return;
    if (touchKeyboard) touchKeyboard->text = Str::EncodeUtf8(textBeforeCursor);
  }

  if (touchKeyboard && !TouchScreenKeyboard::hideInput) {
    // The keyboard shows its own line: the field takes the result when it is done.
    while (running() && touchKeyboard && touchKeyboard->active()) co_await NextFrame();
    if (!running()) co_return;
    if (touchKeyboard && touchKeyboard->status() == TouchScreenKeyboard::Status::Done) {
      // The result replaces the whole text. With any status other than Done the field keeps what
      // it had.
      SetText(Str::EncodeUtf8(FilterCharacters(Str::DecodeUtf8(touchKeyboard->text))));
      TellOwnerInputEnter();
    }
    // TellOwnerInputEnter may already have ended this input, and a newer one must not be ended by
    // this task.
    if (self.Get() && inputGeneration_ == generation) EndInput();
    co_return;
  }

  while (running() && !stopRequested_) {
    // Edits go to copies, so the field is redrawn only when a pass changed something.
    std::u32string before = textBeforeCursor, after = textAfterCursor;
    if (touchKeyboard) {
      if (!touchKeyboard->active()) break;
      std::u32string typed = Str::DecodeUtf8(touchKeyboard->text);
      if (typed != before) {
        // The filtered text is written back so that both sides agree: if "ab" plus an emoji comes
        // in, the keyboard is set to "ab" again.
        before = FilterCharacters(typed);
        touchKeyboard->text = Str::EncodeUtf8(before);
      }
    } else {
      bool stop = false;
      CollectCharacters(before, stop);
      // Only the loop condition reads this, so characters typed before the line break are still
      // committed in this pass.
      if (stop) stopRequested_ = true;
      if (MUI_InputText* next = KeyAction(before, after)) {
        // Leaving by Tab skips the commit at the end of the pass, so characters typed in this
        // frame are stored here.
        if (before != textBeforeCursor || after != textAfterCursor) {
          textBeforeCursor = before;
          textAfterCursor = after;
          UpdateText();
        }
        co_await WaitForSeconds(0.1f);
        if (!running()) co_return;
        stopRequested_ = true;
        // If this starts input in the next field, its StartInput ends this one, and the generation
        // test after the loop returns.
        if (!next->selected) next->Click();
        break;
      }
    }
    if (setClickCursorPos >= 0) MoveCursorToClick(before, after);
    if (before != textBeforeCursor || after != textAfterCursor) {
      textBeforeCursor = before;
      textAfterCursor = after;
      UpdateText();
    }
    co_await NextFrame();
  }

  MUI_InputText* f = self.Get();
  // Whoever ended the input has already cleaned up; past this point the loop stopped by itself and
  // the task must call EndInput.
  if (!f || f->inputGeneration_ != generation) co_return;
  if (f->touchKeyboard && f->touchKeyboard->status() == TouchScreenKeyboard::Status::Canceled)
    f->SetText(oldText);
  f->EndInput();
}

// Gathers this frame's characters in order: on-screen keys, typed keys, pasted text. They are then
// applied one by one to the end of before; stop is set when a line break ends the input.
void MUI_InputText::CollectCharacters(std::u32string& before, bool& stop) {
  std::u32string chars;
  const bool line = IsScreenKeyboardLine();
  if (line) {
    chars += screenKeyboardInput;
    screenKeyboardInput.clear();
  }
  if (!line || allowInputInScreenKeyboard) {
    std::u32string typed = Str::DecodeUtf8(Input::inputString());
    // macOS standalone builds report a typed key twice.
    if (Platform::macOsStandalone && typed.size() == 2 && typed[0] == typed[1]) typed.pop_back();
    chars += typed;
  }
  // Pasted text takes the same path as typed text, so in an ordinary field "ab\ncd" adds "ab" and
  // ends the input.
  if (Input::GetKeyDown(KeyCode::Insert)) chars += Str::DecodeUtf8(ClipboardHelper::clipBoard());

  for (char32_t c : chars) {
    // The developer console's key, still held from opening the screen.
    if (c == U'`' && Time::time() - showTime < 0.2f) continue;
    if (c == kBackspace) {
      if (!before.empty()) before.pop_back();
      continue;
    }
    // The on-screen keyboard's line takes characters unfiltered, line breaks included;
    // MUI_ScreenKeyboard trims those from both ends when it writes the text back.
    if (line) {
      before.push_back(c);
      continue;
    }
    if (c == U'\n' || c == U'\r') {
      stop = true;
      return;
    }
    before += FilterCharacters(std::u32string_view(&c, 1));
  }
}

// Carries out at most one key action a pass, the first that matches. Only Tab gives a result, the
// field to go to.
MUI_InputText* MUI_InputText::KeyAction(std::u32string& before, std::u32string& after) {
  const float now = Time::time();
  auto stepKey = [&](KeyCode k) {
    // A fresh press steps at once, a held key again after scrollSpeed seconds. Both arrows share
    // the timer, which CursorBlink reads too.
    if (Input::GetKeyDown(k) || (Input::GetKey(k) && now - lastScrollKeyTime > scrollSpeed)) {
      lastScrollKeyTime = now;
      return true;
    }
    return false;
  };
  if (stepKey(KeyCode::LeftArrow)) {
    if (!before.empty()) {
      // From "ab|cd" to "a|bcd".
      after.insert(after.begin(), before.back());
      before.pop_back();
    }
  } else if (stepKey(KeyCode::RightArrow)) {
    if (!after.empty()) {
      before.push_back(after.front());
      after.erase(0, 1);
    }
  } else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::Home)) {
    after = before + after;
    before.clear();
  } else if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::End)) {
    before += after;
    after.clear();
  } else if (Input::GetKeyDown(KeyCode::Delete)) {
    if (!after.empty()) after.erase(0, 1);
  } else if (Input::GetKeyDown(KeyCode::Return)) {
    // Has no effect in a field without an owner; there a line break in the typed characters ends
    // the input.
    TellOwnerInputEnter();
  } else if (Input::GetKeyDown(KeyCode::Tab)) {
    return NextField();
  }
  return nullptr;
}

// Walks the visible characters and puts the cursor before the first one whose middle is not left
// of the press. With the window at 2, characters 1 wide and a press at 1.6, the middles 0.5 and
// 1.5 are passed, 2.5 is not, and the cursor lands at 4.
void MUI_InputText::MoveCursorToClick(std::u32string& before, std::u32string& after) {
  const float click = setClickCursorPos;
  setClickCursorPos = -1;
  const std::u32string all = before + after;
  const std::u32string s = Shown(all);
  // Stays in force for a press beyond the last character and means the end of the text.
  int index = static_cast<int>(s.size()) - firstVisibleTextIndex;
  float x = 0;
  for (size_t i = static_cast<size_t>(firstVisibleTextIndex); i < s.size(); ++i) {
    float w = Width(std::u32string_view(s).substr(i, 1));
    if (x + w / 2 >= click) {
      index = static_cast<int>(i) - firstVisibleTextIndex;
      break;
    }
    x += w;
  }
  size_t at =
      static_cast<size_t>(Clamp(index + firstVisibleTextIndex, 0, static_cast<int>(all.size())));
  before = all.substr(0, at);
  after = all.substr(at);
  // Without this the next pass would see the keyboard's old text as newly typed and undo the move.
  if (touchKeyboard) touchKeyboard->text = Str::EncodeUtf8(before);
}

// Searches everything below the grandparent, so fields that each sit in their own parent are found
// together. After the last field it wraps to the first: with A, B and C, Tab in C gives A. A lone
// field gives null.
MUI_InputText* MUI_InputText::NextField() const {
  Transform* parent = transform()->parent();
  Transform* grand = parent ? parent->parent() : nullptr;
  if (!grand) return nullptr;
  std::vector<MUI_InputText*> fields;
  for (MUI_InputText* f : grand->gameObject()->GetComponentsInChildren<MUI_InputText>(false))
    if (f->isActiveAndEnabled()) fields.push_back(f);
  auto me = std::find(fields.begin(), fields.end(), this);
  if (me == fields.end()) return nullptr;
  if (me + 1 != fields.end()) return *(me + 1);
  return fields.front() != this ? fields.front() : nullptr;
}

void MUI_InputText::Describe(TypeBuilder<MUI_InputText>& t) {
  t.Field("textMesh", &MUI_InputText::textMesh)
      .Field("emptyTextTip", &MUI_InputText::emptyTextTip)
      .Field("onlySoftwareKeyboard", &MUI_InputText::onlySoftwareKeyboard)
      .Field("emailInput", &MUI_InputText::emailInput)
      .Field("passwordInput", &MUI_InputText::passwordInput)
      .Field("hideTouchScreenKbdInput", &MUI_InputText::hideTouchScreenKbdInput)
      .Field("touchScreenKbdPlaceholderText", &MUI_InputText::touchScreenKbdPlaceholderText)
      .Field("cursorBlinkOnTime", &MUI_InputText::cursorBlinkOnTime)
      .Field("cursorBlinkOffTime", &MUI_InputText::cursorBlinkOffTime)
      .Field("scrollSpeed", &MUI_InputText::scrollSpeed)
      .Message("Down", &MUI_InputText::Down)
      .Message("Click", &MUI_InputText::Click)
      .Message("SetKeyboardInputActive", &MUI_InputText::SetKeyboardInputActive)
      .Message("SetAllowInputInScreenKeyboard", &MUI_InputText::SetAllowInputInScreenKeyboard);
}
