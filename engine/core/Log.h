#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine log. Every line is kept in a bounded capture buffer so tests and the
// scenario runner can assert exact lines; echo to stderr is for the executable.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // Written only in debug builds (isDebugBuild).
  static void Debug(std::string_view text);

  static bool isDebugBuild;

  static const std::vector<LogLine>& Captured();
  static void ClearCaptured();
  // True when a captured line contains the text.
  static bool Contains(std::string_view text);
  static int Count(std::string_view text);
  static void SetEcho(bool on);
  // No captured lines, no echo, the build's own debug setting.
  static void Reset();
};

}  // namespace engine
