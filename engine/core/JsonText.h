#pragma once
#include <string_view>

namespace engine::JsonText {

// How deeply the arrays and objects of a JSON text nest (0 for a bare value), counted
// without parsing. Copying, comparing and writing parsed JSON recurse once per level, so
// readers of outside text refuse a text that nests deeper than they could ever need
// before the parser builds it.
int Nesting(std::string_view text);

}  // namespace engine::JsonText
