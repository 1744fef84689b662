#include "shell/translation/Trl.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <locale>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "shell/storage/SaveKeys.h"

using namespace engine;

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kFolder = "Localization/";

struct SystemLanguageCode {
  const char* language;
  const char* code;
};
constexpr SystemLanguageCode kSystemCodes[] = {
    {"Polish", "PL"}, {"Russian", "RU"}, {"Spanish", "ES"},    {"German", "GE"},
    {"French", "FR"}, {"Turkish", "TR"}, {"Portuguese", "PT"}, {"Italian", "IT"}};

struct LocaleLanguage {
  const char* prefix;  // ISO 639-1
  const char* language;
};
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"en", "English"},   {"pl", "Polish"}, {"ru", "Russian"},   {"es", "Spanish"},
    {"de", "German"},    {"fr", "French"}, {"tr", "Turkish"},   {"pt", "Portuguese"},
    {"it", "Italian"},   {"nl", "Dutch"},  {"ar", "Arabic"},    {"th", "Thai"},
    {"uk", "Ukrainian"}, {"cs", "Czech"},  {"sv", "Swedish"},   {"ja", "Japanese"},
    {"zh", "Chinese"},   {"ko", "Korean"}, {"hu", "Hungarian"}, {"fi", "Finnish"}};

// Bytes of the first character of valid UTF-8 text: a continuation line loses its first
// character, which is not always one byte.
size_t FirstCharacterBytes(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  return std::min(n, s.size());
}

std::string TrimEndOf(std::string s, std::string_view chars) {
  while (!s.empty() && chars.find(s.back()) != std::string_view::npos) s.pop_back();
  return s;
}
}  // namespace

bool Trl::IsLanguageCode(std::string_view code) {
  for (const char* c : languageCodes)
    if (code == c) return true;
  return false;
}

std::string Trl::CodeForSystemLanguage(std::string_view languageName) {
  for (const auto& s : kSystemCodes)
    if (languageName == s.language) return s.code;
  return "EN";
}

std::string Trl::LanguageNameOfLocale(std::string_view locale) {
  // "ll_CC.charset@modifier": only the language part matters.
  size_t end = locale.find_first_of("_.@-");
  std::string lang = Str::ToLower(locale.substr(0, end));
  if (lang.empty() || lang == "c" || lang == "posix") return "";
  for (const auto& l : kLocaleLanguages)
    if (lang == l.prefix) return l.language;
  return "Unknown";
}

std::string Trl::SystemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string name = LanguageNameOfLocale(v);
    if (!name.empty()) return name;
    break;  // the first variable that is set decides, as for the C library
  }
  return Device::profile().systemLanguage;
}

void Trl::Init() {
  if (PlayerPrefs::HasKey(SaveKeys::Language)) {
    std::string stored = PlayerPrefs::GetString(SaveKeys::Language);
    SetLanguage("EN", true);
    SetLanguage(stored);
    return;
  }
  SetLanguage("EN", true);
  std::string code = CodeForSystemLanguage(SystemLanguage());
  if (code != "EN") SetLanguage(code);
}

void Trl::SetLanguage(std::string_view requested, bool reportDuplicates) {
  // The code names a resource and a stored key: only the nine codes may.
  std::string code(requested);
  if (!IsLanguageCode(code)) {
    Log::Warning("Trl: unknown language code \"" + code + "\", using EN");
    code = "EN";
  }
  if (initialized && code == current) return;
  changed = true;
  initialized = true;
  current = code;
  PlayerPrefs::SetString(SaveKeys::Language, code);

  std::string path = std::string(kFolder) + "loc" + code;
  std::string supplement = Resources::LoadText(path + "2").value_or("");
  std::string main;
  std::string localKey = std::string(SaveKeys::loc) + code;
  if (PlayerPrefs::HasKey(localKey)) {
    Log::Info("LoadTranslate from local key: " + localKey);
    main = PlayerPrefs::GetString(localKey);
  } else {
    Log::Info("LoadTranslate from file: " + path);
    auto text = Resources::LoadText(path);
    if (!text) {
      Log::Error("Error cant load file :" + path);
      return;
    }
    main = std::move(*text);
  }
  Log::Debug("Create new Hashtable ===================== " + code);
  SetLanguageFromText(supplement + "\n" + main, reportDuplicates);
  Log::Debug("Trl text count: " + std::to_string(data.size()));
}

void Trl::SetLanguageFromText(std::string_view input, bool reportDuplicates) {
  // Downloaded and built-in texts alike: invalid bytes must never reach a text mesh.
  std::string text = Str::ToValidUtf8(input);
  if (std::string_view(text).starts_with(kBom)) text.erase(0, kBom.size());
  text = Str::Replace(text, "\xC2\xA0", " ");
  // The entry that the lines go to; continuation lines append to it in place, so a long
  // text costs the length of its lines, not their square.
  std::string key = firstKey;
  std::string* value = nullptr;
  for (const std::string& line : Str::Split(text, '\n')) {
    if (line.starts_with("//")) continue;
    if (line.starts_with("t")) {
      std::vector<std::string> parts = Str::Split(line, '=');
      if (parts.size() < 2) continue;  // a "t" line without "=" is no entry
      key = TrimEndOf(parts[0], " \r");
      if (reportDuplicates && data.contains(key)) Log::Debug("Trl ERROR: Duplicate Entry: " + key);
      value = &data[key];
      *value = std::move(parts[1]);
      if (value->starts_with(" ")) value->erase(0, 1);
      if (value->ends_with("\r")) *value = TrimEndOf(std::move(*value), " \r");
      *value = Str::Replace(*value, "^", "\n");
      continue;
    }
    if (!value) {
      // Lines before the first entry belong to the placeholder key, which starts empty.
      value = &data[key];
      value->clear();
    }
    if (line.size() >= 2) {
      if (line[0] != ' ') Log::Debug("######################## Error in  entry: " + key);
      *value += '\n';
      value->append(line, FirstCharacterBytes(line));
    }
  }
}

void Trl::Refresh() {
  std::string code = current;
  current.clear();
  SetLanguage(code);
}

std::string Trl::Get(std::string_view key) {
  if (!initialized) Init();
  size_t hash = key.find('#');
  if (hash != std::string_view::npos) {
    auto it = data.find(std::string(key.substr(0, hash)));
    if (it != data.end()) return it->second + std::string(key.substr(hash + 1));
  }
  auto it = data.find(std::string(key));
  return it != data.end() ? it->second : std::string(key);
}

bool Trl::Has(std::string_view key) {
  if (!initialized) Init();
  return data.contains(std::string(key));
}

std::string Trl::GetCurrentLanguageCode() {
  if (!current.empty()) return current;
  if (PlayerPrefs::HasKey(SaveKeys::Language)) {
    std::string stored = PlayerPrefs::GetString(SaveKeys::Language);
    return IsLanguageCode(stored) ? stored : "EN";
  }
  return CodeForSystemLanguage(SystemLanguage());
}

void Trl::InitCalendars() {
  // Dates in Arabic and Thai use their own calendars; making the system's culture once at
  // start-up surfaces a missing one here instead of in the middle of a screen.
  std::string language = SystemLanguage();
  if (language != "Arabic" && language != "Thai") return;
  try {
    std::locale system("");
    (void)system;
  } catch (const std::exception& e) {
    Log::Error(std::string("InitCalendars exception ") + e.what());
  }
}

void Trl::ResetForTests() {
  data.clear();
  current.clear();
  initialized = false;
  changed = false;
}
