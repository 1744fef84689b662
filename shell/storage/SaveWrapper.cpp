/*
 * Routes each read and write of a key either to PlayerPrefs or, when IsUseWrapper is true, to one
 * JSON object held in memory. There the accessors first call LoadWrapper, which parses the stored
 * text once; the setters and DeleteKey change only the object and raise saveChanged. Save then
 * writes the whole object back and clears the flag and its time stamp; Update, the scene-load
 * handler and OnDisable call it too. Record, flag and stamp are static, so the accessors work
 * without an instance.
 */
#include "shell/storage/SaveWrapper.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "toolkit/Platform.h"

using namespace engine;
using Record = nlohmann::ordered_json;  // members stay in the order of their first write

namespace {
// An empty optional means "not loaded yet", which differs from a loaded record without members;
// LoadWrapper and StoreWrapper both test for it.
std::optional<Record>& jsonSave() {
  static std::optional<Record> r;
  return r;
}

// Needs LoadWrapper to have run, as it dereferences the optional unchecked; the pointer holds only
// until the record next changes.
const Record* Member(std::string_view key) {
  auto it = jsonSave()->find(key);
  return it == jsonSave()->end() ? nullptr : &*it;
}
}  // namespace

bool SaveWrapper::IsUseWrapper() { return Platform::steam; }

void SaveWrapper::LoadWrapper() {
  if (jsonSave()) return;
  std::string stored =
      PlayerPrefs::HasKey(wrapperSaveName) ? PlayerPrefs::GetString(wrapperSaveName) : "";
  if (stored.empty()) {
    jsonSave() = Record::object();
    return;
  }
  // A stray invalid byte in a text member must not cost the whole record.
  std::string text = Str::ToValidUtf8(stored);
  std::string problem;
  Record r;
  if (JsonText::Nesting(text) > maxRecordNesting) {
    problem = "nests deeper than " + std::to_string(maxRecordNesting) + " levels";
  } else {
    // The false turns parse exceptions off, so bad text comes back as a discarded value; valid
    // JSON such as [1] is refused too, because members are looked up by key.
    r = Record::parse(text, nullptr, false);
    if (r.is_discarded() || !r.is_object()) problem = "is not a JSON object";
  }
  if (!problem.empty()) {
    // Keep the unreadable text aside so no progress is lost by the next write-back.
    std::string aside = KeepAside(stored);
    Log::Error("SaveWrapper: stored \"saveGame\" " + problem + "; kept as \"" + aside +
               "\", starting with an empty store");
    // Loading leaves saveChanged alone, so it does not itself overwrite the stored text; that
    // takes a later change and a Save.
    r = Record::object();
  }
  jsonSave() = std::move(r);
}

std::string SaveWrapper::KeepAside(const std::string& text) {
  // Each unreadable record gets a name of its own, so a later one never replaces it.
  std::string name = unreadableSaveName;
  // Stops at a free name or at one already holding this same text, so the same bad record met at
  // several starts takes one slot.
  for (int n = 2; PlayerPrefs::HasKey(name) && PlayerPrefs::GetString(name) != text; ++n)
    name = std::string(unreadableSaveName) + std::to_string(n);
  PlayerPrefs::SetString(name, text);
  PlayerPrefs::Save();
  return name;
}

void SaveWrapper::StoreWrapper() {
  if (!jsonSave()) return;
  // Every text member went through ToValidUtf8; replacing is the writer's last guard.
  PlayerPrefs::SetString(wrapperSaveName,
                         jsonSave()->dump(-1, ' ', false, Record::error_handler_t::replace));
  PlayerPrefs::Save();
}

bool SaveWrapper::HasKey(std::string_view key) {
  if (!IsUseWrapper()) return PlayerPrefs::HasKey(key);
  LoadWrapper();
  return Member(key) != nullptr;
}

int SaveWrapper::GetInt(std::string_view key, int defval) {
  if (!IsUseWrapper()) return PlayerPrefs::GetInt(key, defval);
  LoadWrapper();
  const Record* m = Member(key);
  // A member of another type counts as missing: the text "5" or the number 5.0 gives defval.
  if (!m || !m->is_number_integer()) return defval;
  return Num::SaturateToInt(m->get<int64_t>());
}

float SaveWrapper::GetFloat(std::string_view key, float defval) {
  if (!IsUseWrapper()) return PlayerPrefs::GetFloat(key, defval);
  LoadWrapper();
  const Record* m = Member(key);
  // An integer member gives defval; values from SetFloat pass, since 3 is dumped as 3.0 and parsed
  // back as a float.
  if (!m || !m->is_number_float()) return defval;
  return static_cast<float>(m->get<double>());
}

std::string SaveWrapper::GetString(std::string_view key, std::string_view defval) {
  if (!IsUseWrapper()) return PlayerPrefs::GetString(key, defval);
  LoadWrapper();
  const Record* m = Member(key);
  if (!m || !m->is_string()) return std::string(defval);
  return m->get<std::string>();
}

void SaveWrapper::SetInt(std::string_view key, int val) {
  if (!IsUseWrapper()) return PlayerPrefs::SetInt(key, val);
  LoadWrapper();
  (*jsonSave())[std::string(key)] = val;
  saveChanged = true;
}

void SaveWrapper::SetFloat(std::string_view key, float val) {
  if (!IsUseWrapper()) return PlayerPrefs::SetFloat(key, val);
  LoadWrapper();
  // Through the float's shortest text, so 0.1 is written as 0.1 and not 0.10000000149.
  double d = Num::ParseDouble(Num::Format(val)).value_or(val);
  (*jsonSave())[std::string(key)] = d;
  saveChanged = true;
}

void SaveWrapper::SetString(std::string_view key, std::string_view val) {
  if (!IsUseWrapper()) return PlayerPrefs::SetString(key, val);
  LoadWrapper();
  (*jsonSave())[std::string(key)] = Str::ToValidUtf8(val);
  saveChanged = true;
}

void SaveWrapper::DeleteKey(std::string_view key) {
  if (!IsUseWrapper()) return PlayerPrefs::DeleteKey(key);
  LoadWrapper();
  jsonSave()->erase(std::string(key));
  saveChanged = true;
}

void SaveWrapper::Save() {
  if (!IsUseWrapper()) return PlayerPrefs::Save();
  if (!saveChanged) return;
  StoreWrapper();
  saveChanged = false;
  saveChangedTime = 0;
}

std::string SaveWrapper::RecordText() {
  return jsonSave() ? jsonSave()->dump(-1, ' ', false, Record::error_handler_t::replace)
                    : std::string();
}

void SaveWrapper::ResetForTests() {
  jsonSave().reset();
  saveChanged = false;
  saveChangedTime = 0;
}

void SaveWrapper::Awake() {
  sceneLoadedToken_ = SceneManager::AddSceneLoaded([](const std::string&) {
    if (IsUseWrapper() && saveChanged) Save();
  });
}

void SaveWrapper::Start() {
  // Only a surviving object keeps Update running after a scene change, and with it the delayed
  // write.
  if (IsUseWrapper()) DontDestroyOnLoad(gameObject());
}

void SaveWrapper::Update() {
  if (!IsUseWrapper()) return;
  if (saveChanged) {
    // The first Update after a change sets the stamp and later changes do not move it, so steady
    // changes cannot put the write off: stamped at 10.0, the record is written by the first Update
    // past 13.0.
    if (saveChangedTime == 0)
      saveChangedTime = Time::timeAsDouble();
    else if (Time::timeAsDouble() - saveChangedTime > 3.0)
      Save();
  } else if (saveChangedTime > 0) {
    saveChangedTime = 0;
  }
}

void SaveWrapper::OnDisable() {
  if (IsUseWrapper() && saveChanged) Save();
}

void SaveWrapper::OnDestroy() { SceneManager::RemoveSceneLoaded(sceneLoadedToken_); }
