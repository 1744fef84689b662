/*
 * Runs a text of commands against the live engine: it feeds input, steps frames, and prints or
 * checks state. RunFile reads the text and RunText cuts it into lines; RunLine splits a line into
 * its command word and arguments, finds the command in the table and calls that row's handler.
 * Handlers return true, or false through Fail or BadUsage, which store the message, and the first
 * false stops the run. Print remembers its text for a later expect-out, and Frame counts steps
 * against the frame budget.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
// Finds an object by path from a root, or by name anywhere; inactive ones included.
GameObject* FindAny(const std::string& path) {
  // "Canvas/Panel/Ok" splits into the root name "Canvas" and the rest "Panel/Ok". Without a slash,
  // substr(0, npos) is the whole path.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : World::Roots()) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    // Several roots may share a name, so a failed search under one goes on to the next.
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  // Roots win over deeper objects of the same name; this wider search runs just for a bare name.
  if (slash == std::string::npos)
    for (GameObject* g : World::Objects())
      if (g && g->name == path) return g;
  return nullptr;
}

// Words split at spaces; "double quotes" keep a name with spaces together.
std::vector<std::string> Tokenize(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  // The flag any says that a word has begun. It lets "" give an empty word, while a run of spaces
  // gives none; a quote left open takes in the rest of the line.
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

// Puts words back together with one space between them, so quotes and runs of spaces from the line
// are gone. It gives an empty text when first is past the end.
std::string JoinFrom(const std::vector<std::string>& words, size_t first) {
  std::string r;
  for (size_t i = first; i < words.size(); ++i) r += (i > first ? " " : "") + words[i];
  return r;
}

// "int 5", "float 2.5", "string some text", "bool true", "vector 1 2 3"; a bare word is
// read as an int, a float, a bool or else a text.
std::optional<Value> ParseArg(const std::string& text) {
  std::string t = Str::Trim(text);
  // No argument gives a default Value, which Send passes on; nullopt is kept for a named kind
  // whose text does not parse.
  if (t.empty()) return Value();
  size_t sp = t.find(' ');
  std::string kind = t.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : Str::Trim(t.substr(sp + 1));
  if (kind == "int") {
    if (auto v = Num::ParseInt(rest)) return Value(*v);
    return std::nullopt;
  }
  if (kind == "float") {
    if (auto v = Num::ParseFloat(rest)) return Value(*v);
    return std::nullopt;
  }
  if (kind == "string") return Value(rest);
  if (kind == "bool") {
    if (auto v = Num::ParseBool(rest)) return Value(*v);
    return std::nullopt;
  }
  if (kind == "vector") {
    // Empty parts come from repeated spaces and are skipped. The count picks the type: "vector 1 2
    // 3" gives a Vector3, while one number or five are refused.
    auto parts = Str::Split(rest, ' ');
    std::vector<float> f;
    for (auto& p : parts) {
      if (p.empty()) continue;
      auto v = Num::ParseFloat(p);
      if (!v) return std::nullopt;
      f.push_back(*v);
    }
    if (f.size() == 2) return Value(Vector2{f[0], f[1]});
    if (f.size() == 3) return Value(Vector3{f[0], f[1], f[2]});
    if (f.size() == 4) return Value(Vector4{f[0], f[1], f[2], f[3]});
    return std::nullopt;
  }
  // The int is tried before the float, so a bare 5 arrives as an int and 2.5 as a float. To send
  // the digits as text, write "string 5".
  if (auto v = Num::ParseInt(t)) return Value(*v);
  if (auto v = Num::ParseFloat(t)) return Value(*v);
  if (auto v = Num::ParseBool(t)) return Value(*v);
  return Value(t);
}

// The screen point of an object, seen by the nearest camera whose mask includes its layer.
std::optional<Vector2> ScreenPointOf(GameObject* g) {
  auto cams = Camera::allCameras();
  // Walks the camera list from its end and takes the first camera that fits. The mask holds one
  // bit per layer: layer 5 tests 1 << 5 = 32.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    Camera* c = *it;
    if (!(c->cullingMask & (1 << g->layer))) continue;
    Vector3 p = c->WorldToScreenPoint(g->transform()->position());
    // A negative depth means this camera does not have the point in front of it, so its x and y
    // are no use for a tap.
    if (p.z < 0) continue;
    return Vector2{p.x, p.y};
  }
  return std::nullopt;
}
}  // namespace

// The command table: one row per line of the README's table. A command word may have
// several rows (print, pref); the first row with the word runs it.
const std::vector<ScenarioRunner::Command>& ScenarioRunner::Commands() {
  using R = ScenarioRunner;
  // Rows that share a command word must name the same handler, since RunLine stops at the first
  // match; the handler tells the forms apart by l.words. Keep single spaces in the forms, because
  // BadUsage splits them there to compare words.
  static const std::vector<Command> table = {
      {{"frames N"}, "run N frames", &R::Frames},
      {{"seconds S"},
       "run frames until S seconds of frame time went by (game time moves by S × time scale)",
       &R::Frames},
      {{"timescale X"}, "set the game time scale", &R::Frames},
      {{"seed N"}, "restart the random draws from seed N", &R::Seed},
      {{"scene NAME"}, "load a scene", &R::Scene},
      {{"pointer X Y"}, "move the pointer to pixel X, Y (origin at the bottom left)", &R::Pointer},
      {{"press", "release"}, "press or release the left button, then run one frame", &R::Pointer},
      {{"wheel N"}, "turn the mouse wheel by N notches, then run one frame", &R::Pointer},
      {{"tap PATH"},
       "press and release at the screen point of that object (a frame each)",
       &R::Pointer},
      {{"touch down ID X Y", "touch move ID X Y"},
       "put finger ID down at pixel X, Y, or move it there (no frame runs: follow with frames N)",
       &R::Touch},
      {{"touch up ID", "touch cancel ID"},
       "lift finger ID, or cancel its touch (no frame runs)",
       &R::Touch},
      {{"key down NAME", "key up NAME"},
       "press or release a key (Escape, Return, UpArrow, F1, A, ...), then run one frame",
       &R::Keys},
      {{"type TEXT"}, "type the characters, then run one frame", &R::Keys},
      {{"send PATH MESSAGE [ARG]"},
       "send a named message; ARG is int 5, float 2.5, string text, bool true, vector 1 2 3 or "
       "a bare value",
       &R::Send},
      {{"print PATH"}, "print an object's active flag and its components", &R::PrintObject},
      {{"print PATH COMPONENT.FIELD"}, "print a field of a component", &R::PrintObject},
      {{"pref get KEY [int|float|string]"},
       "print a stored preference (without a kind: its value with the kind it was stored as)",
       &R::Pref},
      {{"pref set KEY int|float|string VALUE"}, "store a preference (and flush)", &R::Pref},
      {{"pref has KEY", "pref delete KEY"}, "test or delete a stored preference", &R::Pref},
      {{"settings"},
       "print the settings slots as stored: B0-B9, then | and F0-F8 joined by x",
       &R::Settings},
      {{"log"}, "print the captured log lines", &R::Expect},
      {{"expect-log TEXT"}, "fail unless a captured log line contains TEXT", &R::Expect},
      {{"expect-no-log TEXT"}, "fail when a captured log line contains TEXT", &R::Expect},
      {{"expect-out TEXT"}, "fail unless the last printed line contains TEXT", &R::Expect},
      {{"screenshot FILE.png"},
       "save the last drawn frame (needs a window: a display, or xvfb-run)",
       &R::Screenshot},
  };
  return table;
}

// The first pass finds the widest forms text and the second pads to it. The widest row is the
// touch down / touch move one with 37 characters, so "log" is followed by 37 - 3 + 2 = 36 spaces.
std::string ScenarioRunner::HelpText() {
  std::vector<std::pair<std::string, std::string>> rows;
  size_t width = 0;
  for (const Command& c : Commands()) {
    rows.emplace_back(Str::Join(c.forms, " / "), c.effect);
    width = std::max(width, rows.back().first.size());
  }
  std::string text = "scenario commands (--script FILE: one a line, # starts a comment):\n";
  for (const auto& [forms, effect] : rows)
    text += "  " + forms + std::string(width - forms.size() + 2, ' ') + effect + "\n";
  return text;
}

// The stream is held by reference and must outlive the runner. The frame time must be above 0, as
// Frames divides by it.
ScenarioRunner::ScenarioRunner(std::ostream& out, float frameTime)
    : out_(out), frameTime_(frameTime) {}

// Returns false so that a handler can end with return Fail(...). The message reads like
// "demo.txt:12: no object ...".
bool ScenarioRunner::Fail(const std::string& message) {
  error_ = source_ + ":" + std::to_string(lineNumber_) + ": " + message;
  return false;
}

// For "touch up" without an ID the message is "usage: touch up ID"; for "touch 5", which names no
// sub-command, it lists all four touch forms.
bool ScenarioRunner::BadUsage(const Line& l) {
  // The forms of this command, narrowed to those of its sub-command when it names one.
  std::vector<std::string> forms, narrowed;
  for (const Command& c : Commands())
    for (const std::string& f : c.forms) {
      auto words = Str::Split(f, ' ');
      if (words[0] != l.cmd) continue;
      forms.push_back(f);
      if (!l.words.empty() && words.size() > 1 && words[1] == l.words[0]) narrowed.push_back(f);
    }
  return Fail("usage: " + Str::Join(narrowed.empty() ? forms : narrowed, "; "));
}

// A text of several lines is kept whole, so expect-out can match any line of an object's listing.
void ScenarioRunner::Print(const std::string& text) {
  out_ << text << "\n";
  out_.flush();
  lastOutput_ = text;
}

void ScenarioRunner::Frame() {
  World::Frame(frameTime_);
  ++framesRun_;
}

// Asks whether that many more frames would pass the budget; reaching it exactly is allowed. With a
// budget of 100 and 90 frames run, 10 more pass and 11 do not.
bool ScenarioRunner::OverBudget(double frames) const {
  return frameBudget_ >= 0 && framesRun_ + frames > static_cast<double>(frameBudget_);
}

bool ScenarioRunner::RunFile(const std::string& path) {
  auto text = ReadFile(path);
  if (!text) {
    error_ = path + ": cannot read the scenario file";
    return false;
  }
  return RunText(*text, path);
}

// Line numbers start again with each text, but the frame count and the last output carry over, so
// one budget covers every text a runner is given.
bool ScenarioRunner::RunText(const std::string& text, const std::string& source) {
  source_ = source;
  lineNumber_ = 0;
  for (const auto& raw : Str::Split(text, '\n')) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file.
    ++lineNumber_;
    std::string line = Str::Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (!RunLine(line)) return false;
    // Catches commands that step frames without asking OverBudget first: at 10 of 10 frames a tap
    // runs two more and then fails here.
    if (frameBudget_ >= 0 && framesRun_ > frameBudget_)
      return Fail("the scenario ran more than " + std::to_string(frameBudget_) + " frames");
  }
  return true;
}

bool ScenarioRunner::RunLine(const std::string& text) {
  Line l;
  size_t sp = text.find(' ');
  l.cmd = text.substr(0, sp);
  // The rest keeps its quotes while the words lose them. Commands that read l.rest, such as type,
  // scene and expect-log, therefore take quote marks literally and need none around spaces.
  l.rest = sp == std::string::npos ? "" : Str::Trim(text.substr(sp + 1));
  l.words = Tokenize(l.rest);
  // Compares the whole first word of each form, so "frame" does not match "frames N". For a form
  // of one word find gives npos, which compares all of it.
  for (const Command& c : Commands())
    for (const std::string& f : c.forms)
      if (f.compare(0, f.find(' '), l.cmd) == 0) return (this->*c.run)(l);
  return Fail("unknown command \"" + l.cmd + "\"");
}

bool ScenarioRunner::Frames(const Line& l) {
  if (l.cmd == "timescale") {
    auto s = Num::ParseFloat(l.rest);
    if (!s) return BadUsage(l);
    if (!std::isfinite(*s) || *s < 0) return Fail("timescale needs a number of 0 or more");
    Time::SetTimeScale(*s);
    return true;
  }
  float frames = 0;
  if (l.cmd == "frames") {
    auto f = Num::ParseInt(l.rest);
    if (!f || *f < 0) return BadUsage(l);
    frames = static_cast<float>(*f);
  } else {
    auto s = Num::ParseFloat(l.rest);
    // Rounds up to whole frames: at 1/60 s, 0.5 seconds is 30 frames and 0.51 is 31. The 1e-4
    // taken off keeps a division that lands a hair above 30 from costing an extra frame.
    if (!s) return BadUsage(l);
    // A duration beyond a whole number of frames an int can count is no duration either.
    frames = std::ceil(*s / frameTime_ - 1e-4f);
    // Written as a negated range so that NaN fails too, as its comparisons are false. The upper
    // bound is 2 to the power 31, past which the cast to int below would not be defined.
    if (!(frames >= 0 && frames < 2147483648.0f)) return Fail("seconds needs a duration");
  }
  // Asked before the first step, so a huge count fails at once instead of running up to the
  // budget.
  if (OverBudget(frames))
    return Fail("the scenario would run more than " + std::to_string(frameBudget_) + " frames");
  for (int i = 0, n = static_cast<int>(frames); i < n; ++i) Frame();
  return true;
}

bool ScenarioRunner::Seed(const Line& l) {
  auto n = Num::ParseLong(l.rest);
  if (!n || *n < 0 || *n > 0xFFFFFFFFL) return BadUsage(l);
  // The range check above makes this cast lossless; it is the same range that --seed takes.
  Random::InitState(static_cast<uint32_t>(*n));
  return true;
}

bool ScenarioRunner::Scene(const Line& l) {
  if (l.rest.empty()) return BadUsage(l);
  // Checked here so that a misspelt name fails with its script line. Loading runs no frame; the
  // script steps on with frames N.
  if (!SceneManager::SceneExists(l.rest)) return Fail("no scene \"" + l.rest + "\"");
  SceneManager::LoadScene(l.rest);
  return true;
}

// Serves five commands. Moving the pointer runs no frame, while press, release and wheel each run
// one; whatever is left at the end is a tap, which relies on the table sending no other command
// here.
bool ScenarioRunner::Pointer(const Line& l) {
  if (l.cmd == "pointer") {
    std::optional<float> x, y;
    if (l.words.size() == 2) {
      x = Num::ParseFloat(l.words[0]);
      y = Num::ParseFloat(l.words[1]);
    }
    if (!x || !y) return BadUsage(l);
    Input::SetMousePosition({*x, *y});
    return true;
  }
  if (l.cmd == "press" || l.cmd == "release") {
    Input::SetMouseButton(0, l.cmd == "press");
    Frame();
    return true;
  }
  if (l.cmd == "wheel") {
    auto n = Num::ParseFloat(l.rest);
    if (!n) return BadUsage(l);
    Input::AddScroll(*n);
    Frame();
    return true;
  }
  std::string path = JoinFrom(l.words, 0);  // tap
  if (path.empty()) return BadUsage(l);
  GameObject* g = FindAny(path);
  if (!g) return Fail("no object \"" + path + "\"");
  // The point is worked out once, before the press. If the object moves during the first frame,
  // the release still happens at the old pixel.
  auto p = ScreenPointOf(g);
  if (!p) return Fail("no camera sees \"" + path + "\"");
  Input::SetMousePosition(*p);
  Input::SetMouseButton(0, true);
  // A frame between the two changes lets the game see the button down before it sees it up.
  Frame();
  Input::SetMouseButton(0, false);
  Frame();
  return true;
}

bool ScenarioRunner::Touch(const Line& l) {
  // No frame runs here, so several fingers can change within one frame.
  const std::string op = l.words.empty() ? "" : l.words[0];
  // A missing or unreadable ID leaves this empty, and both branches below turn that into a usage
  // error.
  std::optional<int> finger;
  if (l.words.size() >= 2) finger = Num::ParseInt(l.words[1]);
  if (op == "up" || op == "cancel") {
    if (!finger || l.words.size() != 2) return BadUsage(l);
    Input::TouchUp(*finger, op == "cancel");
    return true;
  }
  std::optional<float> x, y;
  if (l.words.size() == 4) {
    x = Num::ParseFloat(l.words[2]);
    y = Num::ParseFloat(l.words[3]);
  }
  if ((op != "down" && op != "move") || !finger || !x || !y) return BadUsage(l);
  if (op == "down")
    Input::TouchDown(*finger, {*x, *y});
  else
    Input::TouchMove(*finger, {*x, *y});
  return true;
}

bool ScenarioRunner::Keys(const Line& l) {
  if (l.cmd == "type") {
    // Takes the text as it stands, inner spaces and quotes included. An empty text still runs the
    // frame.
    Input::AddTyped(l.rest);
    Frame();
    return true;
  }
  if (l.words.size() != 2 || (l.words[0] != "down" && l.words[0] != "up")) return BadUsage(l);
  KeyCode k = ParseKeyCode(l.words[1]);
  if (k == KeyCode::None) return Fail("unknown key \"" + l.words[1] + "\"");
  // Nothing releases the key afterwards; the script needs its own key up line.
  Input::SetKey(k, l.words[0] == "down");
  Frame();
  return true;
}

// Path and message are single words, so a name with spaces needs quotes: in send "Main Camera"
// SetSpeed float 2.5 the argument text becomes "float 2.5". The message goes out at once, without
// a frame.
bool ScenarioRunner::Send(const Line& l) {
  if (l.words.size() < 2) return BadUsage(l);
  GameObject* g = FindAny(l.words[0]);
  if (!g) return Fail("no object \"" + l.words[0] + "\"");
  std::string argText = JoinFrom(l.words, 2);
  auto arg = ParseArg(argText);
  if (!arg) return Fail("bad argument \"" + argText + "\"");
  g->SendMessage(l.words[1], *arg);
  return true;
}

bool ScenarioRunner::PrintObject(const Line& l) {
  if (l.words.empty() || l.words.size() > 2) return BadUsage(l);
  GameObject* g = FindAny(l.words[0]);
  if (!g) return Fail("no object \"" + l.words[0] + "\"");
  if (l.words.size() == 1) {
    std::ostringstream s;
    s << g->name << " active=" << Num::Format(g->activeInHierarchy());
    for (const auto& c : g->components())
      s << "\n  " << c->type().name << " enabled=" << Num::Format(c->enabled());
    Print(s.str());
    return true;
  }
  // Splits at the first dot, so any later dot stays in the field name.
  size_t dot = l.words[1].find('.');
  if (dot == std::string::npos) return BadUsage(l);
  std::string typeName = l.words[1].substr(0, dot), field = l.words[1].substr(dot + 1);
  Component* c = g->GetComponent(typeName);
  if (!c) return Fail("no " + typeName + " on \"" + l.words[0] + "\"");
  const FieldInfo* f = c->type().FindField(field);
  if (!f) return Fail(typeName + " has no field \"" + field + "\"");
  // A text field may hold bytes that are not UTF-8; they print as U+FFFD.
  Print(l.words[0] + " " + l.words[1] + " = " +
        f->get(*c).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return true;
}

bool ScenarioRunner::Pref(const Line& l) {
  const std::string op = l.words.empty() ? "" : l.words[0];
  if (l.words.size() < 2) return BadUsage(l);
  const std::string& key = l.words[1];
  using Kind = PlayerPrefs::Kind;
  // An unknown word gives Kind::None, which get and set both turn into a usage error.
  auto kindNamed = [](const std::string& name) {
    return name == "int"      ? Kind::Int
           : name == "float"  ? Kind::Float
           : name == "string" ? Kind::String
                              : Kind::None;
  };
  if (op == "has" || op == "delete") {
    if (l.words.size() != 2) return BadUsage(l);
    if (op == "has") {
      Print("pref " + key + " " + (PlayerPrefs::HasKey(key) ? "exists" : "absent"));
    } else {
      PlayerPrefs::DeleteKey(key);
      PlayerPrefs::Save();
    }
    return true;
  }
  if (op == "get") {
    Kind stored = PlayerPrefs::KindOf(key);
    // A kind named on the line decides which getter reads the value. For a stored int 5, "pref get
    // K" prints "pref K = int 5" and "pref get K int" prints "pref K = 5".
    Kind asked = l.words.size() > 2 ? kindNamed(l.words[2]) : stored;
    if (l.words.size() > 3 || (l.words.size() == 3 && asked == Kind::None)) return BadUsage(l);
    // Without a kind the line names the stored one, so an int never reads as an empty text.
    std::string shown = l.words.size() > 2      ? ""
                        : stored == Kind::Int   ? "int "
                        : stored == Kind::Float ? "float "
                                                : "string ";
    if (stored == Kind::None)
      Print("pref " + key + " absent");
    else if (asked == Kind::Int)
      Print("pref " + key + " = " + shown + std::to_string(PlayerPrefs::GetInt(key)));
    else if (asked == Kind::Float)
      Print("pref " + key + " = " + shown + Num::Format(PlayerPrefs::GetFloat(key)));
    else
      Print("pref " + key + " = " + shown + PlayerPrefs::GetString(key));
    return true;
  }
  // Needs set, key, kind and value. An empty text can still be stored by writing "" as the value,
  // since Tokenize keeps it as a word.
  if (op != "set" || l.words.size() < 4) return BadUsage(l);
  std::string value = JoinFrom(l.words, 3);
  // A bad value or kind returns before the setter and the Save below, so a failing line leaves the
  // store as it was.
  switch (kindNamed(l.words[2])) {
    case Kind::Int: {
      auto v = Num::ParseInt(value);
      if (!v) return Fail("not an int: " + value);
      PlayerPrefs::SetInt(key, *v);
      break;
    }
    case Kind::Float: {
      auto v = Num::ParseFloat(value);
      if (!v) return Fail("not a float: " + value);
      PlayerPrefs::SetFloat(key, *v);
      break;
    }
    case Kind::String:
      PlayerPrefs::SetString(key, value);
      break;
    case Kind::None:
      return BadUsage(l);
  }
  PlayerPrefs::Save();
  return true;
}

bool ScenarioRunner::Settings(const Line& l) {
  if (!l.rest.empty()) return BadUsage(l);
  Print("settings " + MUI_data::ToText());
  return true;
}

bool ScenarioRunner::Expect(const Line& l) {
  if (l.cmd == "log") {
    // Written straight to the stream, not through Print, so a log command does not change what
    // expect-out looks at.
    for (const auto& line : Log::Captured()) out_ << line.text << "\n";
    out_.flush();
    return true;
  }
  // An empty text would be found in any output and so would check nothing.
  if (l.rest.empty()) return BadUsage(l);
  if (l.cmd == "expect-log" && !Log::Contains(l.rest))
    return Fail("no log line contains \"" + l.rest + "\"");
  if (l.cmd == "expect-no-log" && Log::Contains(l.rest))
    return Fail("a log line contains \"" + l.rest + "\"");
  if (l.cmd == "expect-out" && lastOutput_.find(l.rest) == std::string::npos)
    return Fail("the last output \"" + lastOutput_ + "\" does not contain \"" + l.rest + "\"");
  return true;
}

bool ScenarioRunner::Screenshot(const Line& l) {
  if (l.rest.empty()) return BadUsage(l);
  // Tested first so that a run without a window fails with its own message, not as a file that
  // could not be saved.
  if (!Window::IsOpen())
    return Fail("screenshot needs a window (run with a display, or under xvfb-run)");
  if (!Window::SaveScreenshot(l.rest)) return Fail("cannot save the screenshot to " + l.rest);
  Print("screenshot " + l.rest);
  return true;
}
