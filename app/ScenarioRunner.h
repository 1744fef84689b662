#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Runs a scenario: one command a line, "#" starts a comment. Steps the frame loop
// itself at the fixed frame time. The commands are listed in the README.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(std::ostream& out, float frameTime = 1.0f / 60.0f);
  // Runs every line; returns false at the first failing command, with `error` naming it.
  bool RunFile(const std::string& path);
  bool RunText(const std::string& text, const std::string& source = "script");
  const std::string& error() const { return error_; }
  // A scenario that asks for more frames than this in all fails instead of running them
  // (for scripts from outside, such as the fuzzer's); -1, the default, sets no bound.
  void SetFrameBudget(long frames) { frameBudget_ = frames; }

 private:
  bool RunLine(const std::string& line);
  bool Fail(const std::string& message);
  void Print(const std::string& text);

  std::ostream& out_;
  float frameTime_;
  std::string error_;
  std::string lastOutput_;
  std::string source_;
  int lineNumber_ = 0;
  long frameBudget_ = -1;
  long framesRun_ = 0;
};
