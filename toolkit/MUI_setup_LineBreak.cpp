/*
 * Wraps a text mesh through a TextSize helper that Awake creates and BreakNow uses. Awake hides
 * the renderer; the first Update finds breakLine set and calls BreakNow, which shows the renderer
 * again. Later wraps come from messages, and after a wrap an enclosing MUI_ClippedScroll is told
 * that its contents changed.
 */
#include "toolkit/MUI_setup_LineBreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "toolkit/MUI_ClippedScroll.h"

using namespace engine;

namespace {
float AncestorScaleX(const Transform* t) {
  return t->parent() ? t->parent()->lossyScale().x : 1.0f;
}
}  // namespace

void MUI_setup_LineBreak::Awake() {
  auto* tm = GetComponent<TextMesh>();
  if (!tm) Log::Error("MUI_setup_LineBreak: no text mesh on " + name());
  ts = std::make_unique<TextSize>(tm);
  r = GetComponent<Renderer>();
  // Shown only once wrapped, so the unwrapped text never flashes up.
  if (Renderer* rr = r.Get()) rr->SetEnabled(false);
}

void MUI_setup_LineBreak::Update() {
  if (breakLine) BreakNow();
}

void MUI_setup_LineBreak::BreakNow() {
  if (Renderer* rr = r.Get()) rr->SetEnabled(true);
  // Cleared here and not in Update, so a message that comes before the first Update also settles
  // the wrap pending there.
  breakLine = false;
  if (!ts) return;
  float scale = AncestorScaleX(transform());
  bool reset = false;
  if (scale != lastScale) {
    // Measured widths include the scales above the text: measure again.
    lastScale = scale;
    reset = true;
  }
  bool remove = !dontRemoveLineBreaks;
  // The helper measures in world units, so the wanted width is scaled to match: 5 under a parent
  // scale of 2 asks for 10.
  ts->FitToWidth(scale * wantedWidth, remove && removeLineBreaks, remove && removeSingleLineBreaks,
                 leaveFirstNbreaks, justifyLines, reset);
  if (auto* view = gameObject()->GetComponentInParent<MUI_ClippedScroll>()) view->ContentsChanged();
}

void MUI_setup_LineBreak::Describe(TypeBuilder<MUI_setup_LineBreak>& t) {
  t.Field("wantedWidth", &MUI_setup_LineBreak::wantedWidth)
      .Field("removeLineBreaks", &MUI_setup_LineBreak::removeLineBreaks)
      .Field("removeSingleLineBreaks", &MUI_setup_LineBreak::removeSingleLineBreaks)
      .Field("leaveFirstNbreaks", &MUI_setup_LineBreak::leaveFirstNbreaks)
      .Field("justifyLines", &MUI_setup_LineBreak::justifyLines)
      .Field("lastScale", &MUI_setup_LineBreak::lastScale)
      .Field("breakLine", &MUI_setup_LineBreak::breakLine)
      .Message("TextChanged", &MUI_setup_LineBreak::TextChanged)
      .Message("BreakNow", &MUI_setup_LineBreak::BreakNow);
}
