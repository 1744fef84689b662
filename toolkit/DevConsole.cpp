/*
 * Puts log text on the screen. Log hands text to the overlay held in instance, or collects it in
 * startText while there is none; the overlay filters it, copies it to the debug log, wraps it,
 * appends it and then drops lines from the top. Widths and heights are measured by briefly putting
 * the text into the element itself, so the measuring methods need textUI to be set.
 */
#include "toolkit/DevConsole.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

void DevConsole::Awake() {
  if (DevConsole* existing = instance.Get(); existing && existing != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

// Font size comes first, because ClipText measures heights with it. The buffered text is shown as
// it was collected, without the filter, the wrapping or the debug log.
void DevConsole::Start() {
  if (instance.Get() != this) return;
  UpdateTextScale();
  if (!startText.empty() && textUI) {
    Shown() += startText;
    startText.clear();
    ClipText();
  }
}

void DevConsole::Update() {
  if (instance.Get() == this && Input::GetKeyDown(KeyCode::F1)) Clear();
}

void DevConsole::OnDestroy() {
  // A duplicate being destroyed must not unregister the overlay that stays.
  if (instance.Get() == this) instance = nullptr;
}

void DevConsole::UpdateTextScale() {
  if (textScaleUpdated || !textUI) return;
  textScaleUpdated = true;
  float dpi = Screen::dpi();
  // With no known dpi the element keeps its own font size. At 160 dpi the result is 160 * 2.5 /
  // 25.4 = 15.7, so 16 pixels.
  if (dpi == 0) return;
  // Millimetres to pixels; halves go to the even size.
  textUI->fontSize = static_cast<int>(std::nearbyint(dpi * fontSizeMM / 25.4f));
}

bool DevConsole::IsActiveOverlay() const {
  return gameObject() && gameObject()->activeInHierarchy() && !gameObject()->IsDestroying();
}

std::string& DevConsole::Shown() { return textUI->text; }

void DevConsole::Log(std::string_view text) {
  DevConsole* c = instance.Get();
  if (!c) {
    // The limit is tested before appending: at 1023 characters one more text of whatever length is
    // still taken, at 1024 none is.
    if (startText.size() > startTextLimit || text.empty()) return;
    startText += text;
    if (startText.back() != '\n') startText += '\n';
    return;
  }
  if (!c->IsActiveOverlay()) return;
  if (!startText.empty()) {
    // Buffered text goes out before the new one to keep the order. A moved-from string has no
    // defined content, hence the clear.
    std::string buffered = std::move(startText);
    startText.clear();
    c->LogInternal(buffered);
  }
  c->LogInternal(std::string(text));
}

void DevConsole::LogInternal(const std::string& text) {
  if (!filterLogPrefixes.empty()) {
    bool accepted = false;
    for (const std::string& p : filterLogPrefixes)
      if (Str::StartsWithIgnoreCase(text, p)) accepted = true;
    if (!accepted) return;
  }
  if (outputToDebugLog) engine::Log::Info(text);
  if (outputToGUI && textUI) {
    std::string wrapped = BreakLogMsgToScreenWidth(text, false);
    Shown() += wrapped;
    if (wrapped.empty() || wrapped.back() != '\n') Shown() += '\n';
    ClipText();
  }
}

void DevConsole::SetLogLine(std::string_view text) {
  if (DevConsole* c = instance.Get(); c && c->IsActiveOverlay() && c->outputToGUI)
    c->SetLogLineInternal(text);
}

// Keeps everything from the first newline on: "a\nb" with "x" becomes "x\nb". Without a newline
// the whole text is replaced.
void DevConsole::SetLogLineInternal(std::string_view text) {
  if (!textUI) return;
  std::string& shown = Shown();
  size_t nl = shown.find('\n');
  shown = std::string(text) + (nl == std::string::npos ? std::string() : shown.substr(nl));
}

void DevConsole::Clear() {
  startText.clear();
  if (DevConsole* c = instance.Get(); c && c->IsActiveOverlay()) c->ClearInternal();
}

void DevConsole::ClearInternal() {
  if (textUI) Shown().clear();
}

// The text is taken by value because ClipText passes the element's own string, which is moved away
// here while measuring.
float DevConsole::PixelWidth(std::string text) const {
  std::string kept = std::move(textUI->text);
  textUI->text = std::move(text);
  float w = textUI->LocalBounds().size().x;
  textUI->text = std::move(kept);
  Transform* parent = textUI->transform()->parent();
  return w * (parent ? parent->localScale.x : 1.0f);
}

float DevConsole::PixelHeight(std::string text) const {
  std::string kept = std::move(textUI->text);
  textUI->text = std::move(text);
  float h = textUI->LocalBounds().size().y;
  textUI->text = std::move(kept);
  Transform* parent = textUI->transform()->parent();
  return h * (parent ? parent->localScale.y : 1.0f);
}

void DevConsole::ClipText() {
  std::string& shown = Shown();
  while (!shown.empty() && PixelHeight(shown) > static_cast<float>(Screen::height())) {
    size_t nl = shown.find('\n');
    // A single line without a newline stays even if too tall; there is nothing left to drop.
    if (nl == std::string::npos) break;
    shown.erase(0, nl + 1);
  }
}

// Moves the cut back one space at a time until the front part fits, then recurses on the rest. If
// seven characters fit, "aaa bbb ccc" is cut at 7, giving "aaa bbb", a newline and " ccc".
std::string DevConsole::BreakLogMsgToScreenWidth(const std::string& text, bool /*continuation*/) {
  if (!textUI) return text;
  // The element measures while active; the outermost call puts its state back.
  GameObject* holder = textUI->gameObject();
  bool wasActive = holder->activeSelf();
  if (measureDepth_++ == 0 && !wasActive) holder->SetActive(true);
  float screenWidth = static_cast<float>(Screen::width());
  size_t cut = text.size();
  while (cut > 0 && PixelWidth(text.substr(0, cut)) > screenWidth) {
    size_t space = text.rfind(' ', cut - 1);
    if (space == std::string::npos) break;
    cut = space;  // the space goes with the rest; at 0 nothing is left to cut
  }
  std::string result;
  // A cut at 0 must end the recursion, since the rest would be the same text again.
  if (cut == 0 || cut >= text.size())
    result = text;
  else
    result = text.substr(0, cut) + "\n" + BreakLogMsgToScreenWidth(text.substr(cut), true);
  if (--measureDepth_ == 0 && !wasActive) holder->SetActive(false);
  return result;
}

void DevConsole::Describe(TypeBuilder<DevConsole>& t) {
  t.Field("textUI", &DevConsole::textUI)
      .Field("outputToGUI", &DevConsole::outputToGUI)
      .Field("outputToDebugLog", &DevConsole::outputToDebugLog)
      .Field("filterLogPrefixes", &DevConsole::filterLogPrefixes)
      .Field("textScaleUpdated", &DevConsole::textScaleUpdated);
}
