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
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : World::Roots()) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  if (slash == std::string::npos)
    for (GameObject* g : World::Objects())
      if (g && g->name == path) return g;
  return nullptr;
}

// Words split at spaces; "double quotes" keep a name with spaces together.
std::vector<std::string> Tokenize(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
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

std::string JoinFrom(const std::vector<std::string>& words, size_t first) {
  std::string r;
  for (size_t i = first; i < words.size(); ++i) r += (i > first ? " " : "") + words[i];
  return r;
}

// "int 5", "float 2.5", "string some text", "bool true", "vector 1 2 3"; a bare word is
// read as an int, a float, a bool or else a text.
std::optional<Value> ParseArg(const std::string& text) {
  std::string t = Str::Trim(text);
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
  if (auto v = Num::ParseInt(t)) return Value(*v);
  if (auto v = Num::ParseFloat(t)) return Value(*v);
  if (auto v = Num::ParseBool(t)) return Value(*v);
  return Value(t);
}

// The screen point of an object, seen by the nearest camera whose mask includes its layer.
std::optional<Vector2> ScreenPointOf(GameObject* g) {
  auto cams = Camera::allCameras();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    Camera* c = *it;
    if (!(c->cullingMask & (1 << g->layer))) continue;
    Vector3 p = c->WorldToScreenPoint(g->transform()->position());
    if (p.z < 0) continue;
    return Vector2{p.x, p.y};
  }
  return std::nullopt;
}
}  // namespace

ScenarioRunner::ScenarioRunner(std::ostream& out, float frameTime)
    : out_(out), frameTime_(frameTime) {}

bool ScenarioRunner::Fail(const std::string& message) {
  error_ = source_ + ":" + std::to_string(lineNumber_) + ": " + message;
  return false;
}

void ScenarioRunner::Print(const std::string& text) {
  out_ << text << "\n";
  out_.flush();
  lastOutput_ = text;
}

bool ScenarioRunner::RunFile(const std::string& path) {
  auto text = ReadFile(path);
  if (!text) {
    error_ = path + ": cannot read the scenario file";
    return false;
  }
  return RunText(*text, path);
}

bool ScenarioRunner::RunText(const std::string& text, const std::string& source) {
  source_ = source;
  lineNumber_ = 0;
  for (const auto& raw : Str::Split(text, '\n')) {
    ++lineNumber_;
    std::string line = Str::Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (!RunLine(line)) return false;
    if (frameBudget_ >= 0 && framesRun_ > frameBudget_)
      return Fail("the scenario ran more than " + std::to_string(frameBudget_) + " frames");
  }
  return true;
}

bool ScenarioRunner::RunLine(const std::string& line) {
  size_t sp = line.find(' ');
  std::string cmd = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : Str::Trim(line.substr(sp + 1));
  auto words = Tokenize(rest);

  auto frame = [&] {
    World::Frame(frameTime_);
    ++framesRun_;
  };
  auto overBudget = [&](double frames) {
    return frameBudget_ >= 0 && framesRun_ + frames > static_cast<double>(frameBudget_);
  };

  if (cmd == "frames") {
    auto n = Num::ParseInt(rest);
    if (!n || *n < 0) return Fail("frames needs a count");
    if (overBudget(*n))
      return Fail("the scenario would run more than " + std::to_string(frameBudget_) + " frames");
    for (int i = 0; i < *n; ++i) frame();
    return true;
  }
  if (cmd == "seconds") {
    auto s = Num::ParseFloat(rest);
    // A duration beyond a whole number of frames an int can count is no duration either.
    float frames = s ? std::ceil(*s / frameTime_ - 1e-4f) : -1;
    if (!s || !(frames >= 0 && frames < 2147483648.0f)) return Fail("seconds needs a duration");
    if (overBudget(frames))
      return Fail("the scenario would run more than " + std::to_string(frameBudget_) + " frames");
    int n = static_cast<int>(frames);
    for (int i = 0; i < n; ++i) frame();
    return true;
  }
  if (cmd == "timescale") {
    auto s = Num::ParseFloat(rest);
    if (!s || !std::isfinite(*s) || *s < 0) return Fail("timescale needs a number of 0 or more");
    Time::SetTimeScale(*s);
    return true;
  }
  if (cmd == "seed") {
    auto n = Num::ParseLong(rest);
    if (!n || *n < 0 || *n > 0xFFFFFFFFL) return Fail("seed needs a number from 0 to 4294967295");
    Random::InitState(static_cast<uint32_t>(*n));
    return true;
  }
  if (cmd == "scene") {
    if (!SceneManager::SceneExists(rest)) return Fail("no scene \"" + rest + "\"");
    SceneManager::LoadScene(rest);
    return true;
  }
  if (cmd == "pointer") {
    if (words.size() != 2) return Fail("pointer needs X Y in pixels");
    auto x = Num::ParseFloat(words[0]);
    auto y = Num::ParseFloat(words[1]);
    if (!x || !y) return Fail("pointer needs X Y in pixels");
    Input::SetMousePosition({*x, *y});
    return true;
  }
  if (cmd == "press" || cmd == "release") {
    Input::SetMouseButton(0, cmd == "press");
    frame();
    return true;
  }
  if (cmd == "wheel") {
    auto n = Num::ParseFloat(rest);
    if (!n) return Fail("wheel needs a number of notches");
    Input::AddScroll(*n);
    frame();
    return true;
  }
  if (cmd == "tap") {
    std::string path = JoinFrom(words, 0);
    GameObject* g = FindAny(path);
    if (!g) return Fail("no object \"" + path + "\"");
    auto p = ScreenPointOf(g);
    if (!p) return Fail("no camera sees \"" + path + "\"");
    Input::SetMousePosition(*p);
    Input::SetMouseButton(0, true);
    frame();
    Input::SetMouseButton(0, false);
    frame();
    return true;
  }
  if (cmd == "touch") {
    // No frame runs here, so several fingers can change within one frame.
    std::optional<int> id;
    if (words.size() >= 2) id = Num::ParseInt(words[1]);
    const std::string op = words.empty() ? "" : words[0];
    if (!id || (op != "down" && op != "move" && op != "up" && op != "cancel"))
      return Fail("touch needs down|move ID X Y or up|cancel ID");
    int finger = *id;
    if (op == "up" || op == "cancel") {
      if (words.size() != 2) return Fail("touch " + op + " needs ID");
      Input::TouchUp(finger, op == "cancel");
      return true;
    }
    std::optional<float> x, y;
    if (words.size() == 4) {
      x = Num::ParseFloat(words[2]);
      y = Num::ParseFloat(words[3]);
    }
    if (!x || !y) return Fail("touch " + op + " needs ID X Y in pixels");
    if (op == "down")
      Input::TouchDown(finger, {*x, *y});
    else
      Input::TouchMove(finger, {*x, *y});
    return true;
  }
  if (cmd == "key") {
    if (words.size() != 2 || (words[0] != "down" && words[0] != "up"))
      return Fail("key needs down|up NAME");
    KeyCode k = ParseKeyCode(words[1]);
    if (k == KeyCode::None) return Fail("unknown key \"" + words[1] + "\"");
    Input::SetKey(k, words[0] == "down");
    frame();
    return true;
  }
  if (cmd == "type") {
    Input::AddTyped(rest);
    frame();
    return true;
  }
  if (cmd == "send") {
    if (words.size() < 2) return Fail("send needs PATH MESSAGE [ARG]");
    GameObject* g = FindAny(words[0]);
    if (!g) return Fail("no object \"" + words[0] + "\"");
    std::string argText = JoinFrom(words, 2);
    auto arg = ParseArg(argText);
    if (!arg) return Fail("bad argument \"" + argText + "\"");
    g->SendMessage(words[1], *arg);
    return true;
  }
  if (cmd == "print") {
    if (rest.empty()) return Fail("print needs PATH [COMPONENT.FIELD]");
    GameObject* g = FindAny(words[0]);
    if (!g) return Fail("no object \"" + words[0] + "\"");
    if (words.size() == 1) {
      std::ostringstream s;
      s << g->name << " active=" << Num::Format(g->activeInHierarchy());
      for (const auto& c : g->components())
        s << "\n  " << c->type().name << " enabled=" << Num::Format(c->enabled());
      Print(s.str());
      return true;
    }
    size_t dot = words[1].find('.');
    if (dot == std::string::npos) return Fail("print needs COMPONENT.FIELD");
    std::string typeName = words[1].substr(0, dot), field = words[1].substr(dot + 1);
    Component* c = g->GetComponent(typeName);
    if (!c) return Fail("no " + typeName + " on \"" + words[0] + "\"");
    const FieldInfo* f = c->type().FindField(field);
    if (!f) return Fail(typeName + " has no field \"" + field + "\"");
    // A text field may hold bytes that are not UTF-8; they print as U+FFFD.
    Print(words[0] + " " + words[1] + " = " +
          f->get(*c).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return true;
  }
  if (cmd == "pref") {
    if (words.empty()) return Fail("pref needs get|set|has|delete KEY");
    const std::string& op = words[0];
    if (words.size() < 2) return Fail("pref " + op + " needs a KEY");
    const std::string& key = words[1];
    if (op == "has") {
      Print("pref " + key + " " + (PlayerPrefs::HasKey(key) ? "exists" : "absent"));
      return true;
    }
    if (op == "delete") {
      PlayerPrefs::DeleteKey(key);
      PlayerPrefs::Save();
      return true;
    }
    if (op == "get") {
      std::string kind = words.size() > 2 ? words[2] : "string";
      if (!PlayerPrefs::HasKey(key)) {
        Print("pref " + key + " absent");
      } else if (kind == "int") {
        Print("pref " + key + " = " + std::to_string(PlayerPrefs::GetInt(key)));
      } else if (kind == "float") {
        Print("pref " + key + " = " + Num::Format(PlayerPrefs::GetFloat(key)));
      } else if (kind == "string") {
        Print("pref " + key + " = " + PlayerPrefs::GetString(key));
      } else {
        return Fail("pref get takes int, float or string");
      }
      return true;
    }
    if (op == "set") {
      if (words.size() < 4) return Fail("pref set needs KEY int|float|string VALUE");
      const std::string& kind = words[2];
      std::string value = JoinFrom(words, 3);
      if (kind == "int") {
        auto v = Num::ParseInt(value);
        if (!v) return Fail("not an int: " + value);
        PlayerPrefs::SetInt(key, *v);
      } else if (kind == "float") {
        auto v = Num::ParseFloat(value);
        if (!v) return Fail("not a float: " + value);
        PlayerPrefs::SetFloat(key, *v);
      } else if (kind == "string") {
        PlayerPrefs::SetString(key, value);
      } else {
        return Fail("pref set takes int, float or string");
      }
      PlayerPrefs::Save();
      return true;
    }
    return Fail("pref needs get|set|has|delete");
  }
  if (cmd == "settings") {
    Print("settings " + MUI_data::ToText());
    return true;
  }
  if (cmd == "log") {
    for (const auto& l : Log::Captured()) out_ << l.text << "\n";
    out_.flush();
    return true;
  }
  if (cmd == "expect-log") {
    if (!Log::Contains(rest)) return Fail("no log line contains \"" + rest + "\"");
    return true;
  }
  if (cmd == "expect-no-log") {
    if (Log::Contains(rest)) return Fail("a log line contains \"" + rest + "\"");
    return true;
  }
  if (cmd == "expect-out") {
    if (lastOutput_.find(rest) == std::string::npos)
      return Fail("the last output \"" + lastOutput_ + "\" does not contain \"" + rest + "\"");
    return true;
  }
  if (cmd == "screenshot") {
    if (rest.empty()) return Fail("screenshot needs FILE.png");
    if (!Window::IsOpen())
      return Fail("screenshot needs a window (run with a display, or under xvfb-run)");
    if (!Window::SaveScreenshot(rest)) return Fail("cannot save the screenshot to " + rest);
    Print("screenshot " + rest);
    return true;
  }
  return Fail("unknown command \"" + cmd + "\"");
}
