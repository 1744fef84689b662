#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Runs a scenario: one command a line, "#" starts a comment. Steps the frame loop
// itself at the fixed frame time. The commands are a table whose usage lines make the
// error of a bad line and the --help listing; the README's table matches it.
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

  struct Line {
    std::string cmd;                 // the first word
    std::string rest;                // the text after it
    std::vector<std::string> words;  // the rest split at spaces ("quotes" keep spaces)
  };
  // One row of the table: how the command is written, what it does, who runs it.
  struct Command {
    std::vector<std::string> forms;  // "touch down ID X Y", "touch move ID X Y"
    std::string effect;
    bool (ScenarioRunner::*run)(const Line&);
  };
  static const std::vector<Command>& Commands();
  // Every row as "forms  effect", for --help.
  static std::string HelpText();

 private:
  bool RunLine(const std::string& text);
  bool Fail(const std::string& message);
  // Fails with the usage of the line's command (of its sub-command when it names one).
  bool BadUsage(const Line& l);
  void Print(const std::string& text);
  void Frame();
  bool OverBudget(double frames) const;

  // One handler per group of commands.
  bool Frames(const Line& l);  // frames, seconds, timescale
  bool Seed(const Line& l);
  bool Scene(const Line& l);
  bool Pointer(const Line& l);  // pointer, press, release, wheel, tap
  bool Touch(const Line& l);
  bool Keys(const Line& l);  // key, type
  bool Send(const Line& l);
  bool PrintObject(const Line& l);
  bool Pref(const Line& l);
  bool Settings(const Line& l);
  bool Expect(const Line& l);  // log, expect-log, expect-no-log, expect-out
  bool Screenshot(const Line& l);

  std::ostream& out_;
  float frameTime_;
  std::string error_;
  std::string lastOutput_;
  std::string source_;
  int lineNumber_ = 0;
  long frameBudget_ = -1;
  long framesRun_ = 0;
};
