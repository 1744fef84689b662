/*
 * Funnels the four severity calls into one writer, which appends to a shared in-memory buffer and,
 * when echo is on, also prints to stderr. The queries search that same buffer, so they see only
 * lines still held.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
constexpr size_t kMaxCaptured = 20000;
std::vector<LogLine>& Buffer() {
  static std::vector<LogLine> lines;
  return lines;
}
bool echo = false;

void Write(LogLevel level, std::string_view text) {
  auto& lines = Buffer();
  // At 20000 lines the oldest 10000 go before the new one is added, so a count taken earlier can
  // drop.
  if (lines.size() >= kMaxCaptured) lines.erase(lines.begin(), lines.begin() + kMaxCaptured / 2);
  lines.push_back({level, std::string(text)});
  if (echo) {
    const char* tag = level == LogLevel::Error     ? "[error] "
                      : level == LogLevel::Warning ? "[warning] "
                      : level == LogLevel::Debug   ? "[debug] "
                                                   : "";
    // The view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
bool Log::isDebugBuild = kDebugBuild;

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Debug(std::string_view text) {
  if (isDebugBuild) Write(LogLevel::Debug, text);
}

const std::vector<LogLine>& Log::Captured() { return Buffer(); }
void Log::ClearCaptured() { Buffer().clear(); }
bool Log::Contains(std::string_view text) { return Count(text) > 0; }
int Log::Count(std::string_view text) {
  int n = 0;
  // Counts lines, not occurrences; an empty text matches each held line.
  for (const auto& l : Buffer())
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}
void Log::SetEcho(bool on) { echo = on; }

void Log::Reset() {
  Buffer().clear();
  echo = false;
  isDebugBuild = kDebugBuild;
}

}  // namespace engine
