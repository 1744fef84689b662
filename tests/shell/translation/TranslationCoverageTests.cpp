/*
 * Checks the game's real translations against its own sources. A pattern collects the quoted
 * literals in code and scene data that look like keys; whole keys are looked up in the loaded
 * English table, and literals that only begin a key must match a family listed in the test. The
 * fixture loads English from the real content folder with debug logging on, so that the parser's
 * reports reach the log the tests search. A new key therefore needs an English text, and a new
 * family needs its members listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/translation/Trl.h"
#include "tests/shell/translation/TrlTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Where the game's sources and content live: the content folder's parent.
fs::path SourceRoot() { return fs::path(GW_SOURCE_DATA_DIR).parent_path(); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct KeyUse {
  std::string key;
  bool prefix;  // the literal is followed by "+" or ends in "_": a family of keys
  std::string where;
};

// Every string literal of the game's code and scene data that looks like a translation
// key ("tWave", "tuHero1D").
std::vector<KeyUse> KeysUsedInSources() {
  // Group 1 is the key without its quotes: "t", perhaps "u", then a capital, so "tWave" matches
  // and "text" does not. Group 2 is a "+" after the closing quote, found across a line break too,
  // as \s covers it.
  static const std::regex literal(R"re("(tu?[A-Z][A-Za-z0-9_]*)"(\s*\+)?)re");
  std::vector<KeyUse> uses;
  const fs::path root = SourceRoot();
  // Tests are not among these folders, so invented keys such as "tMissingKey" need no text.
  const std::pair<const char*, std::set<std::string>> folders[] = {
      {"toolkit", {".h", ".cpp"}},  {"shell", {".h", ".cpp"}},     {"battle", {".h", ".cpp"}},
      {"services", {".h", ".cpp"}}, {"cloudsave", {".h", ".cpp"}}, {"app", {".h", ".cpp"}},
      {"data/scenes", {".json"}},   {"data/templates", {".json"}}};
  for (const auto& [folder, extensions] : folders) {
    fs::path dir = root / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string()))
        continue;
      std::string text = ReadAll(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string key = (*it)[1].str();
        bool prefix = (*it)[2].matched || key.ends_with("_");
        uses.push_back({key, prefix, fs::relative(entry.path(), root).string()});
      }
    }
  }
  return uses;
}
}  // namespace

class EnglishTextsTest : public gwtest::TrlTest {
 protected:
  void SetUp() override {
    TrlTest::SetUp();
    // Must follow TrlTest::SetUp, which points the data path at the small fake translations.
    Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    wasDebug_ = Log::isDebugBuild;
    Log::isDebugBuild = true;  // duplicate entries are reported on the debug channel
    Trl::SetLanguage("EN", true);
  }
  void TearDown() override {
    // The flag is static and would otherwise stay set for later tests in the same process.
    Log::isDebugBuild = wasDebug_;
    TrlTest::TearDown();
  }
  bool wasDebug_ = false;
};

TEST_F(EnglishTextsTest, EveryKeyTheCodeAsksForHasAnEnglishText) {
  ASSERT_FALSE(Log::Contains("Error cant load file"));
  // Families whose member is only known at run time: every member the game can ask for.
  const std::set<std::string> optionalFamilies = {
      "tKeyName_",          // key names fall back to the platform's name
      "tSettingsQuality_",  // quality names fall back to the level's name
      "tMission",           // mission titles fall back to "tMissionData"
  };
  std::vector<std::string> familyKeys;
  // These upper bounds are kept by hand: a seventeenth hint goes unchecked until the 16 is raised.
  for (int i = 1; i <= 16; ++i) familyKeys.push_back("tHint" + std::to_string(i));
  for (int i = 1; i <= 12; ++i) familyKeys.push_back("tTutorialStep" + std::to_string(i));
  for (int i = 1; i <= 48; ++i) familyKeys.push_back("tMissionD" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) {
    familyKeys.push_back("tuCommander" + std::to_string(i) + "Short");
    familyKeys.push_back("tuHero" + std::to_string(i) + "Short");
    familyKeys.push_back("tuHero" + std::to_string(i) + "D");
  }
  for (const KbdShortcutCode& c : KeyboardShortcuts::GetCustomShortcutKeys())
    familyKeys.push_back("tKbdShortcut_" + KbdShortcutName(c.shortcut));
  for (const std::string& k : familyKeys) EXPECT_TRUE(Trl::Has(k)) << k;

  std::vector<KeyUse> uses = KeysUsedInSources();
  // Guards against a scan that found nothing, which would let the loop below pass without a check.
  EXPECT_FALSE(uses.empty());
  for (const KeyUse& u : uses) {
    if (!u.prefix) {
      EXPECT_TRUE(Trl::Has(u.key)) << u.key << " (" << u.where << ") has no English text";
      continue;
    }
    // The whole literal is compared: "tMission" is excused, but "tMissionD" is not and needs a
    // listed member such as "tMissionD1".
    if (optionalFamilies.contains(u.key)) continue;
    bool any = std::any_of(familyKeys.begin(), familyKeys.end(),
                           [&](const std::string& k) { return k.starts_with(u.key); });
    EXPECT_TRUE(any) << u.key << " (" << u.where
                     << ") builds keys at run time: list its members in this test";
  }
}

TEST_F(EnglishTextsTest, EnglishParsesCleanly) {
  EXPECT_FALSE(Log::Contains("Trl ERROR: Duplicate Entry: "));
  EXPECT_FALSE(Log::Contains("######################## Error in  entry: "));
  EXPECT_GT(Trl::Count(), 300u);
  EXPECT_EQ(Trl::Get("tLanguage"), "English");
}

TEST_F(EnglishTextsTest, EveryLanguageHasItsResourceAndName) {
  for (const char* code : Trl::languageCodes) {
    Log::ClearCaptured();
    // Loading merges into the table, so English first puts its own name back; a language without a
    // "tLanguage" then still reads "English" and fails below.
    Trl::SetLanguage("EN");
    Trl::SetLanguage(code);
    EXPECT_FALSE(Log::Contains("Error cant load file")) << code;
    EXPECT_FALSE(Log::Contains("Trl ERROR: Duplicate Entry: ")) << code;
    if (std::string(code) != "EN") {
      EXPECT_NE(Trl::Get("tLanguage"), "English") << code;
    }
    EXPECT_EQ(Trl::Get("tWave"), "Wave") << code;  // English behind
  }
}
