#pragma once
// What every fuzz target shares. A target is one file, NAME.cpp, defining
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
// that starts a FreshGame, feeds the input to one parser through the same entry point the
// game uses and checks what must hold whatever the input (Check). See README.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace gwfuzz {

// For the life of one input, the game as a fresh process has it: empty world, every
// component class registered, every static service reset, the stored preferences in
// memory (no folder), the content folder data/, a quiet log. At the end everything the
// input made is gone again, as the game empties its world before it exits.
class FreshGame {
 public:
  FreshGame();
  ~FreshGame();
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;
};

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// For targets that take two texts: the part before the first NUL byte and the rest.
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
  size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

// A property that must hold for every input: reports what failed and aborts, which the
// fuzzer and the corpus replay both count as a finding.
void Check(bool holds, const char* what);

}  // namespace gwfuzz
