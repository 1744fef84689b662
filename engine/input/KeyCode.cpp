/*
 * Translates key codes to names and names back to key codes, both from one table built on first
 * use. KeyCodeName looks a code up directly, while ParseKeyCode walks the table comparing names
 * without regard to case. A code with no name is written as its decimal number, and the parser
 * falls back to reading a number, so such codes can still be written out and read in.
 */
#include "engine/input/KeyCode.h"

#include <map>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"

namespace engine {

namespace {
// The lambda fills the table on the first call and nothing changes it afterwards, so references
// and iterators into it stay valid. Living inside a function, it is ready even when another file's
// static initializer asks for a name.
const std::map<int, std::string>& Names() {
  static const std::map<int, std::string> names = [] {
    std::map<int, std::string> m = {{0, "None"},
                                    {8, "Backspace"},
                                    {9, "Tab"},
                                    {12, "Clear"},
                                    {13, "Return"},
                                    {19, "Pause"},
                                    {27, "Escape"},
                                    {32, "Space"},
                                    {33, "Exclaim"},
                                    {34, "DoubleQuote"},
                                    {35, "Hash"},
                                    {36, "Dollar"},
                                    {38, "Ampersand"},
                                    {39, "Quote"},
                                    {40, "LeftParen"},
                                    {41, "RightParen"},
                                    {42, "Asterisk"},
                                    {43, "Plus"},
                                    {44, "Comma"},
                                    {45, "Minus"},
                                    {46, "Period"},
                                    {47, "Slash"},
                                    {58, "Colon"},
                                    {59, "Semicolon"},
                                    {60, "Less"},
                                    {61, "Equals"},
                                    {62, "Greater"},
                                    {63, "Question"},
                                    {64, "At"},
                                    {91, "LeftBracket"},
                                    {92, "Backslash"},
                                    {93, "RightBracket"},
                                    {94, "Caret"},
                                    {95, "Underscore"},
                                    {96, "BackQuote"},
                                    {127, "Delete"},
                                    {266, "KeypadPeriod"},
                                    {267, "KeypadDivide"},
                                    {268, "KeypadMultiply"},
                                    {269, "KeypadMinus"},
                                    {270, "KeypadPlus"},
                                    {271, "KeypadEnter"},
                                    {272, "KeypadEquals"},
                                    {273, "UpArrow"},
                                    {274, "DownArrow"},
                                    {275, "RightArrow"},
                                    {276, "LeftArrow"},
                                    {277, "Insert"},
                                    {278, "Home"},
                                    {279, "End"},
                                    {280, "PageUp"},
                                    {281, "PageDown"},
                                    {300, "Numlock"},
                                    {301, "CapsLock"},
                                    {302, "ScrollLock"},
                                    {303, "RightShift"},
                                    {304, "LeftShift"},
                                    {305, "RightControl"},
                                    {306, "LeftControl"},
                                    {307, "RightAlt"},
                                    {308, "LeftAlt"},
                                    {309, "RightCommand"},
                                    {310, "LeftCommand"},
                                    {311, "LeftWindows"},
                                    {312, "RightWindows"},
                                    {313, "AltGr"},
                                    {315, "Help"},
                                    {316, "Print"},
                                    {317, "SysReq"},
                                    {318, "Break"},
                                    {319, "Menu"}};
    // These loops assign by code, so a range that overlapped an entry above would silently replace
    // its name. The digit 7 becomes m[55] = "Alpha7"; the prefix keeps it apart from the bare text
    // "7", which ParseKeyCode reads as code 7.
    for (int i = 0; i <= 9; ++i) m[48 + i] = "Alpha" + std::to_string(i);
    // Letters sit at their lower-case character codes but carry upper-case names: i = 2 gives
    // m[99] = "C".
    for (int i = 0; i < 26; ++i) m[97 + i] = std::string(1, static_cast<char>('A' + i));
    // Fills 256 to 265, ending just before KeypadPeriod at 266.
    for (int i = 0; i <= 9; ++i) m[256 + i] = "Keypad" + std::to_string(i);
    // The name runs one ahead of the index: 282 is "F1" and 296 is "F15", which stays clear of
    // Numlock at 300.
    for (int i = 0; i < 15; ++i) m[282 + i] = "F" + std::to_string(i + 1);
    for (int i = 0; i <= 6; ++i) m[323 + i] = "Mouse" + std::to_string(i);
    return m;
  }();
  return names;
}
}  // namespace

// Never fails: a code missing from the table, such as 500, comes back as "500".
std::string KeyCodeName(KeyCode k) {
  auto it = Names().find(static_cast<int>(k));
  return it == Names().end() ? std::to_string(static_cast<int>(k)) : it->second;
}

// Names in the table are unique even when case is ignored, so at most one entry matches and the
// order of the walk does not matter.
KeyCode ParseKeyCode(std::string_view name) {
  for (const auto& [code, n] : Names())
    if (Str::EqualsIgnoreCase(n, name)) return static_cast<KeyCode>(code);
  // Tried only after every name has failed. The number is not checked against the table, which is
  // what lets an unnamed code written by KeyCodeName be read back.
  if (auto v = Num::ParseInt(name)) return static_cast<KeyCode>(*v);
  return KeyCode::None;
}

}  // namespace engine
