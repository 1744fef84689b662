#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::Str {

// Ordinal compares that ignore ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);

// White space as the game's text rules know it: ASCII space, tabs, line breaks and
// the no-break space U+00A0.
std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);
std::vector<std::string> Split(std::string_view s, char sep);
std::vector<std::string> Split(std::string_view s, std::string_view sep);
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);

// UTF-8 as code points, where a design counts characters.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
std::string EncodeUtf8(char32_t c);
size_t CodePointCount(std::string_view s);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), as the JSON
// writer demands. Text from outside (stored values, downloads, progress texts, scene data)
// is passed through ToValidUtf8 where it enters: each invalid byte becomes U+FFFD.
bool IsValidUtf8(std::string_view s);
std::string ToValidUtf8(std::string_view s);

}  // namespace engine::Str
