#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::Base64 {
// Standard Base64 (RFC 4648, "+/" with "=" padding).
std::string Encode(std::string_view bytes);
// Whole-text decoding: padding is required, white space and other characters are
// refused, so a damaged text never decodes to something else.
std::optional<std::string> Decode(std::string_view text);
}  // namespace engine::Base64
