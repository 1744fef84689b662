/*
 * Translates SDL key symbols into the engine's own KeyCode values. Keys that SDL numbers in
 * unbroken runs are converted by arithmetic first, and the rest go through a switch that ends in
 * None. No state is kept, so the result depends on the argument alone. The window's event handler
 * calls it for presses and releases, and drops the event's key change when the answer is None.
 */
#include "engine/window/KeyMap.h"

#include <SDL.h>

namespace engine {

KeyCode KeyCodeFromSdl(int k) {
  // Printable keys share their ASCII codes (letters arrive lower case).
  if (k >= SDLK_SPACE && k <= SDLK_z && k != SDLK_DELETE) return static_cast<KeyCode>(k);
  // SDL numbers F1 to F12 in a row, so the distance from the first key carries over: SDLK_F5 is 4
  // past SDLK_F1 and becomes F1 + 4. This holds only while KeyCode keeps its function keys in the
  // same unbroken order.
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // F13 does not follow F12 in SDL's numbering, so this run needs its own base.
  if (k >= SDLK_F13 && k <= SDLK_F15)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (k - SDLK_F13));
  // SDL puts keypad 0 after keypad 9, so this run starts at 1 and SDLK_KP_0 is left to the switch.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_CLEAR:
      return KeyCode::Clear;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_PAUSE:
      return KeyCode::Pause;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
      return KeyCode::KeypadEquals;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR:
      return KeyCode::Numlock;
    case SDLK_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK:
      return KeyCode::ScrollLock;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RGUI:
      return KeyCode::RightWindows;
    case SDLK_LGUI:
      return KeyCode::LeftWindows;
    case SDLK_MODE:
      return KeyCode::AltGr;
    case SDLK_HELP:
      return KeyCode::Help;
    case SDLK_PRINTSCREEN:
      return KeyCode::Print;
    case SDLK_SYSREQ:
      return KeyCode::SysReq;
    case SDLK_MENU:
      return KeyCode::Menu;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
