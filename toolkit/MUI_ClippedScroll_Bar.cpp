/*
 * Finds the scroll view above a thumb and relays press and release to it, passing the thumb itself
 * so the view can tell which bar is meant.
 */
#include "toolkit/MUI_ClippedScroll_Bar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "toolkit/MUI_ClippedScroll.h"

using namespace engine;

void MUI_ClippedScroll_Bar::Awake() {
  // The search starts at the parent; without one the view stays null and presses are ignored.
  Transform* p = transform()->parent();
  scroller = p ? p->gameObject()->GetComponentInParent<MUI_ClippedScroll>() : nullptr;
}

void MUI_ClippedScroll_Bar::Down() {
  if (MUI_ClippedScroll* s = scroller.Get()) s->OnScrollBarDown(gameObject(), true);
}

void MUI_ClippedScroll_Bar::Up() {
  if (MUI_ClippedScroll* s = scroller.Get()) s->OnScrollBarDown(gameObject(), false);
}

// MUI_Input sends Up before Click, so a release over the thumb reports false twice.
void MUI_ClippedScroll_Bar::Click() { Up(); }

void MUI_ClippedScroll_Bar::Describe(TypeBuilder<MUI_ClippedScroll_Bar>& t) {
  t.Message("Down", &MUI_ClippedScroll_Bar::Down)
      .Message("Up", &MUI_ClippedScroll_Bar::Up)
      .Message("Click", &MUI_ClippedScroll_Bar::Click);
}
