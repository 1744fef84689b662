/*
 * Pins down the translation text format, the choice of language and the components that show the
 * texts. Text is parsed into one shared static table: a load replaces the keys it brings and
 * leaves the others, so English is loaded first and stays behind the chosen language. That
 * language is the stored "Language" preference, or else the one the locale environment or the
 * device profile names. Text stored under "loc" plus the language code takes the place of the
 * built-in resource. A test that needs a first load again calls ResetForTests, and a preference it
 * stored before still counts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "shell/translation/ForceLanguage.h"
#include "shell/translation/Translate.h"
#include "shell/translation/Trl.h"
#include "shell/translation/UpdateLanguageName.h"
#include "tests/shell/translation/TrlTestSupport.h"
#include "tests/support/Growth.h"

using namespace engine;

class TrlFormatTest : public gwtest::TrlTest {};

TEST_F(TrlFormatTest, LineRules) {
  struct Row {
    const char* rule;
    std::string text;
    const char* key;
    std::optional<std::string> value;  // nullopt: the key is not in the table
  };
  const std::string first = Trl::firstKey;
  // "tA = x = y" is cut at its "=" signs into "tA ", " x " and " y": the third part is dropped and
  // the second loses one leading blank, which leaves "x ". Text before the first entry joins an
  // entry under firstKey that starts out empty, so " lead" becomes a line break and "lead".
  const Row rows[] = {
      {"entry line", "tA = one", "tA", "one"},
      {"continuation with a blank", "tA = one\n two", "tA", "one\ntwo"},
      {"continuation with another first character", "tA = one\nXtwo", "tA", "one\ntwo"},
      {"text after a second = dropped, trailing blank kept", "tA = x = y", "tA", "x "},
      {"only one leading blank removed", "tA =  two blanks", "tA", " two blanks"},
      {"caret in a value is a line break", "tA = a^b", "tA", "a\nb"},
      {"caret in a continuation stays", "tA = a\n b^c", "tA", "a\nb^c"},
      {"blanks and CR at the end go together", "tA = v  \r", "tA", "v"},
      {"blanks without CR stay", "tA = v  ", "tA", "v  "},
      {"continuation keeps its CR", "tA = a\r\n b\r", "tA", "a\nb\r"},
      {"key loses trailing blanks and CRs", "tA \r = v", "tA", "v"},
      {"comment line", "// tA = c", "tA", std::nullopt},
      {"t line without = ignored", "tA = a\ntNoEquals\n b", "tA", "a\nb"},
      {"t line without = is no key", "tNoEquals", "tNoEquals", std::nullopt},
      {"empty line leaves the value", "tA = a\n\n b", "tA", "a\nb"},
      {"one-character line leaves the value", "tA = a\nx\n b", "tA", "a\nb"},
      {"later entry replaces", "tA = 1\ntA = 2", "tA", "2"},
      {"byte-order mark removed",
       "\xEF\xBB\xBF"
       "tA = v",
       "tA", "v"},
      {"no-break space becomes a blank",
       "tA = a\xC2\xA0"
       "b",
       "tA", "a b"},
      {"leading empty line makes the first key", "\ntA = v", first.c_str(), ""},
      {"continuation before any entry", " lead\ntA = v", first.c_str(), "\nlead"},
      {"line not starting with t is no entry", "xA = v", "xA", std::nullopt},
  };
  for (const Row& r : rows) {
    // Entries outlive a load, so without the reset "tA" from an earlier row would still be found
    // by the rows that expect no key.
    Trl::ResetForTests();
    Trl::SetLanguage("EN");  // a loaded table, so lookups do not load again
    Trl::SetLanguageFromText(r.text, false);
    EXPECT_EQ(Trl::Has(r.key), r.value.has_value()) << r.rule;
    if (r.value) {
      EXPECT_EQ(Trl::Get(r.key), *r.value) << r.rule;
    }
  }
}

TEST_F(TrlFormatTest, EmptyFirstLineAddsOnlyTheFirstKey) {
  Trl::SetLanguageFromText("\n", false);
  EXPECT_EQ(Trl::Count(), 1u);
  Trl::SetLanguage("EN");
  EXPECT_EQ(Trl::Get(Trl::firstKey), "");
}

TEST_F(TrlFormatTest, HashSuffixRule) {
  // The key ends at the first "#" and the rest is appended unchanged, so "#a#b" adds "a#b".
  EXPECT_EQ(Trl::Get("tGreeting#, commander!"), "Hello, commander!");
  EXPECT_EQ(Trl::Get("tGreeting#a#b"), "Helloa#b");
  EXPECT_EQ(Trl::Get("tGreeting#"), "Hello");
  EXPECT_EQ(Trl::Get("tMissingKey#!"), "tMissingKey#!");
  EXPECT_EQ(Trl::Get("tMissingKey"), "tMissingKey");
  EXPECT_FALSE(Trl::Has("tGreeting#!"));  // Has knows no suffix rule
}

class TrlLanguageTest : public gwtest::TrlTest {};

TEST_F(TrlLanguageTest, FirstLookupLoadsEnglishThenTheSystemLanguage) {
  Device::mutableProfile().systemLanguage = "German";
  EXPECT_EQ(Trl::Get("tShared"), "GE main");  // the main text wins over the supplement
  EXPECT_EQ(Trl::Get("tSupplementOnly"), "GE supplement only");
  EXPECT_EQ(Trl::Get("tOnlyEN"), "EN only");  // English behind
  EXPECT_EQ(Trl::GetLanguage(), "GE");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "GE");
  EXPECT_TRUE(Log::Contains("LoadTranslate from file: Localization/locEN"));
  EXPECT_TRUE(Log::Contains("LoadTranslate from file: Localization/locGE"));

  Trl::ResetForTests();
  // The first half stored GE, which would be chosen again before the system language was asked.
  PlayerPrefs::DeleteKey("Language");
  Device::mutableProfile().systemLanguage = "Dutch";
  Trl::Init();
  EXPECT_EQ(Trl::ID(), "EN");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "EN");
}

TEST_F(TrlLanguageTest, LocaleEnvironmentNamesTheSystemLanguage) {
  struct Row {
    const char *lcAll, *lcMessages, *lang, *code;
  };
  // LC_ALL goes before LC_MESSAGES and that before LANG. Dutch is a language without a translation
  // and gives EN, while "C" names no language and leaves the choice to the device's French.
  const Row rows[] = {{nullptr, nullptr, "pl_PL.UTF-8", "PL"},
                      {nullptr, "ru_RU.UTF-8", "pl_PL.UTF-8", "RU"},
                      {"it_IT", "ru_RU.UTF-8", "pl_PL.UTF-8", "IT"},
                      {nullptr, nullptr, "pt_BR", "PT"},
                      {nullptr, nullptr, "nl_NL.UTF-8", "EN"},
                      {nullptr, nullptr, "C", "FR"},  // no language: the device decides
                      {nullptr, nullptr, nullptr, "FR"}};
  Device::mutableProfile().systemLanguage = "French";
  for (const Row& r : rows) {
    for (auto [var, v] :
         {std::pair{"LC_ALL", r.lcAll}, {"LC_MESSAGES", r.lcMessages}, {"LANG", r.lang}})
      v ? ::setenv(var, v, 1) : ::unsetenv(var);
    EXPECT_EQ(Trl::CodeForSystemLanguage(Trl::SystemLanguage()), r.code) << (r.lang ? r.lang : "-");
  }
  ::setenv("LANG", "tr_TR.UTF-8", 1);
  EXPECT_EQ(Trl::GetCurrentLanguageCode(), "TR");  // nothing loaded or stored yet
}

TEST_F(TrlLanguageTest, SwitchingKeepsEnglishBehindAndOlderTexts) {
  Trl::SetLanguage("EN", true);
  Trl::SetLanguage("PL");
  EXPECT_EQ(Trl::Get("tPolishEnglish"), "PL polish-english");
  // The language menu loads English first, then the chosen language.
  Trl::SetLanguage("EN");
  Trl::SetLanguage("RU");
  EXPECT_EQ(Trl::Get("tShared"), "RU shared");
  // Russian lacks this key; English, loaded in between, has replaced the Polish text.
  EXPECT_EQ(Trl::Get("tPolishEnglish"), "EN polish-english");
  // Neither English nor Russian has this key, so the Polish entry is still there.
  EXPECT_EQ(Trl::Get("tOnlyPL"), "PL only");
  EXPECT_EQ(Trl::Get("tNowhere"), "tNowhere");
  EXPECT_EQ(Trl::GetCurrentLanguageCode(), "RU");
}

TEST_F(TrlLanguageTest, StoredLanguageIsLoadedAfterEnglish) {
  PlayerPrefs::SetString("Language", "PL");
  EXPECT_EQ(Trl::Get("tOnlyEN"), "EN only");
  EXPECT_EQ(Trl::Get("tShared"), "PL shared");
  EXPECT_EQ(Trl::ID(), "PL");
}

TEST_F(TrlLanguageTest, MissingResourceIsLoggedAndTheTableKept) {
  Trl::SetLanguage("EN", true);
  Trl::SetLanguage("RU");
  Trl::changed = false;
  Log::ClearCaptured();
  Trl::SetLanguage("TR");
  EXPECT_TRUE(Log::Contains("Error cant load file :Localization/locTR"));
  EXPECT_EQ(Trl::Get("tShared"), "RU shared");
  EXPECT_EQ(Trl::Get("tOnlyEN"), "EN only");
  // The switch counts although no text was found: the language code, the preference and the
  // changed flag all move on while the texts stay Russian.
  EXPECT_EQ(Trl::ID(), "TR");
  EXPECT_TRUE(Trl::changed);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "TR");
}

TEST_F(TrlLanguageTest, StoredTranslationReplacesTheBuiltInOne) {
  PlayerPrefs::SetString("locPL", "tShared = downloaded PL\ntOnlyPL = downloaded only");
  Trl::SetLanguage("EN");
  Trl::SetLanguage("PL");
  EXPECT_TRUE(Log::Contains("LoadTranslate from local key: locPL"));
  EXPECT_FALSE(Log::Contains("LoadTranslate from file: Localization/locPL"));
  EXPECT_EQ(Trl::Get("tShared"), "downloaded PL");
  EXPECT_EQ(Trl::Get("tLanguage"), "English");  // the built-in Polish text is not read

  // After a newer download, Refresh parses the language again (without English first).
  PlayerPrefs::SetString("locPL", "tShared = newer PL");
  Log::ClearCaptured();
  Trl::Refresh();
  EXPECT_EQ(Trl::Get("tShared"), "newer PL");
  // The newer text lacks this key, and Refresh does not empty the table, so the older download's
  // entry remains.
  EXPECT_EQ(Trl::Get("tOnlyPL"), "downloaded only");
  EXPECT_FALSE(Log::Contains("Localization/locEN"));
}

TEST_F(TrlLanguageTest, OnlyTheNineCodesNameAResource) {
  // The match is exact: "pl" in lower case and "PL " with a blank are refused just like the paths,
  // and English is used.
  for (const char* bad : {"../../secret", "XX", "pl", "", "EN/../PL", "PL "}) {
    Trl::ResetForTests();
    PlayerPrefs::SetString("Language", bad);
    Log::ClearCaptured();
    EXPECT_EQ(Trl::GetCurrentLanguageCode(), "EN") << bad;
    EXPECT_EQ(Trl::Get("tShared"), "EN shared") << bad;
    EXPECT_EQ(Trl::ID(), "EN") << bad;
    EXPECT_EQ(Log::Count("LoadTranslate from"), 1) << bad;  // English alone
  }
  Trl::SetLanguage("../locPL");
  EXPECT_EQ(Trl::ID(), "EN");
  EXPECT_EQ(Trl::Get("tShared"), "EN shared");
}

class TrlComponentTest : public gwtest::TrlTest {};

TEST_F(TrlComponentTest, TranslateShowsTheKeysText) {
  GameObject* go = CreateGameObject("Label");
  TextMesh* mesh = go->AddComponent<TextMesh>();
  mesh->text = "tGreeting";
  Translate* t = go->AddComponent<Translate>();
  // The first frame starts the component, which remembers the mesh's text as its key and then
  // replaces it.
  Frames(1);
  EXPECT_EQ(mesh->text, "Hello");
  EXPECT_EQ(t->oryginalText, "tGreeting");

  // Code puts a new key into the mesh.
  mesh->text = "tShared";
  // This reads the key from the mesh again. TranslateText below uses the remembered key, since the
  // mesh by then holds a text and no key.
  t->TranslateFromStart();
  EXPECT_EQ(mesh->text, "EN shared");
  // Translating again keeps the remembered key.
  Trl::SetLanguage("PL");
  t->TranslateText();
  EXPECT_EQ(mesh->text, "PL shared");
}

TEST_F(TrlComponentTest, LanguageNameFollowsEveryLoad) {
  GameObject* go = CreateGameObject("LanguageButton");
  TextMesh* mesh = go->AddComponent<TextMesh>();
  go->AddComponent<UpdateLanguageName>();
  Frames(1);
  EXPECT_EQ(mesh->text, "");
  Seconds(0.15f);
  EXPECT_EQ(mesh->text, "English >>");
  // The component clears the flag once it has shown the name; the next SetLanguage sets it again
  // and the label follows within a frame.
  EXPECT_FALSE(Trl::changed);

  Trl::SetLanguage("PL");
  Frames(1);
  EXPECT_EQ(mesh->text, "Polski >>");
  EXPECT_FALSE(Trl::changed);
}

TEST_F(TrlComponentTest, ForceLanguageStoresTheChoiceForTheNextLoad) {
  Trl::SetLanguage("EN");
  GameObject* go = CreateGameObject("Force");
  go->AddComponent<ForceLanguage>()->language = "RU";
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "EN");  // nothing forced by itself
  int flushes = PlayerPrefs::flushCount();
  go->SendMessage("Force");
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  // Force only stores the choice; the running game keeps its language and texts until a fresh
  // load.
  EXPECT_EQ(Trl::ID(), "EN");
  EXPECT_EQ(Trl::Get("tShared"), "EN shared");
  RestartStore();
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "RU");
  Trl::ResetForTests();
  EXPECT_EQ(Trl::Get("tShared"), "RU shared");
}

TEST_F(TrlLanguageTest, CalendarFailureIsLoggedNotThrown) {
  Trl::InitCalendars();  // English: nothing to prepare
  EXPECT_FALSE(Log::Contains("InitCalendars exception "));
  ::setenv("LC_ALL", "ar_QQ.NOSUCHCODESET", 1);  // an Arabic system whose culture is missing
  // The invented codeset makes the failure independent of the locales installed on the machine;
  // the fixture restores LC_ALL afterwards.
  EXPECT_NO_THROW(Trl::InitCalendars());
  EXPECT_TRUE(Log::Contains("InitCalendars exception "));
}

TEST_F(TrlFormatTest, LongContinuedEntriesParseInLinearTime) {
  auto parse = [](int lines) {
    std::string text = "tLong = start\n";
    for (int i = 0; i < lines; ++i) text += " a line of the long text\n";
    Trl::SetLanguageFromText(text, false);
    // Each line is 24 characters with its leading blank; that blank goes and a line break comes,
    // so it adds 24 to the 5 of "start". 2000 lines give 48,005.
    EXPECT_EQ(Trl::Get("tLong").size(), 5 + static_cast<size_t>(lines) * 24);
  };
  // Eight times the input costs about 8 times as much if linear and 64 times if quadratic; 30 lies
  // between.
  EXPECT_LT(gwtest::GrowthForEightTimesTheInput(parse, 2000), 30);
}

TEST_F(TrlFormatTest, BytesThatAreNotUtf8AreReplaced) {
  // Bad bytes are replaced before the first character is cut off: \xFF\xFFx becomes two
  // replacement characters and "x", and loses the first of them whole.
  Trl::SetLanguageFromText("tA = \xC3\x28 ok\n \xFF\n\xFF\xFFx\nżu\ntB\xFE = b", false);
  // A continuation line loses its first character, however many bytes it has.
  EXPECT_EQ(Trl::Get("tA"), "\xEF\xBF\xBD( ok\n\xEF\xBF\xBD\n\xEF\xBF\xBDx\nu");
  EXPECT_EQ(Trl::Get("tB\xEF\xBF\xBD"), "b");
}
