#pragma once
#include <string>

// The system copy buffer: through the window when one is open, else kept in memory.
class ClipboardHelper {
 public:
  static std::string clipBoard();
  static void SetClipBoard(const std::string& text);
};
