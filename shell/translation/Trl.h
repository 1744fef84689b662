#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

// The translation table. Every player-facing text is a key beginning with "t"; Get turns
// it into the text of the current language. The table is never emptied and English is
// loaded before the chosen language, so a text missing in that language shows in English.
class Trl {
 public:
  // The nine language codes, in the order of the language menu.
  static constexpr std::array<const char*, 9> languageCodes = {"EN", "PL", "RU", "ES", "GE",
                                                               "FR", "TR", "PT", "IT"};
  // The current key before the first entry line of a text.
  static constexpr const char* firstKey = "first-loaded_from_server_here_should_be_error";

  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);
  static void Init();
  static void SetLanguage(std::string_view code) { SetLanguage(code, false); }
  static void SetLanguage(std::string_view code, bool reportDuplicates);
  static void SetLanguageFromText(std::string_view text, bool reportDuplicates);
  static void Refresh();
  static const std::string& ID() { return current; }
  static const std::string& GetLanguage() { return current; }
  static std::string GetCurrentLanguageCode();
  static void InitCalendars();

  // One of the nine codes (exact case).
  static bool IsLanguageCode(std::string_view code);
  // The code for a system language name ("German" gives "GE"); "EN" for every other.
  static std::string CodeForSystemLanguage(std::string_view languageName);
  // The system language's name: from the locale environment (LC_ALL, LC_MESSAGES, LANG)
  // when it names a language, else the device profile's.
  static std::string SystemLanguage();
  // A locale name such as "de_DE.UTF-8" as a language name ("German"); empty when it
  // names none ("C", "POSIX", empty).
  static std::string LanguageNameOfLocale(std::string_view locale);

  // Set by every language load, cleared by the language label when it redraws.
  static inline bool changed = false;

  static size_t Count() { return data.size(); }
  // Back to the state of a fresh process, for tests.
  static void ResetForTests();

 private:
  static inline std::unordered_map<std::string, std::string> data;
  static inline std::string current;
  static inline bool initialized = false;
};
