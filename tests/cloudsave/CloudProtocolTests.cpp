// The protocol's text helpers, the player ID and the save comparison.
#include <gtest/gtest.h>

#include "cloudsave/CloudSave_Game.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Log.h"
#include "shell/translation/Trl.h"
#include "tests/cloudsave/CloudTestSupport.h"

using U = CloudSave_Utils;
using R = CloudSave_GameInterface::CompareSaveResult;
using namespace engine;

namespace {

TEST(CloudUtilsTest, SecureAddressForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"cloud.example/Game/Server.php", "https://cloud.example/Game/Server.php"},
      {"http://cloud.example/a", "https://cloud.example/a"},
      {"HTTP://Cloud.example/a", "https://Cloud.example/a"},
      {"https://Cloud.example/a", "https://Cloud.example/a"},
      {"HTTPS://Cloud.example/a", "HTTPS://Cloud.example/a"},
      {"", "https://"},
      {"ftp://x", "https://ftp://x"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(U::GetUrlWithSecureProtocol(in), out) << in;
}

TEST(CloudUtilsTest, DigestsMatchFixedVectors) {
  EXPECT_EQ(U::MD5_encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(U::MD5_encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The accented letter goes in as its two UTF-8 bytes, so the digest depends on the encoding of
  // the text.
  EXPECT_EQ(U::MD5_encrypt("p\xC3\xA4ss"), "9cb017269b4d82e205ab28e304372ea6");
  CloudSave_Config::md5salt = gwtest::kTestSalt;
  EXPECT_EQ(U::MD5_encryptWithSalt("abc"), "7392a43e622dc0775b0d9c1359aa2b89");
  // Judge this call by its results: with true it gives the plain MD5 digest, without the salt set
  // above, and without the flag it returns the text unchanged.
  EXPECT_EQ(U::AES_encrypt("abc", true), U::MD5_encrypt("abc"));
  EXPECT_EQ(U::AES_encrypt("abc"), "abc");
  // The salt is shared static state and must not reach later tests.
  CloudSave_Config::ResetState();
}

TEST(CloudUtilsTest, TagReaders) {
  // One reply gathers the awkward cases: a value that is no number, an empty one, 2147483648 which
  // is one more than an int holds, two blocks of the same name, and a tag that is never closed.
  const std::string reply =
      "<LOGIN_OK><ACCOUNT_ID=42><MIN_SAVE_DELAY=x5><CLAN_TAG=>"
      "<NEG=-7><BIG=2147483648><TOURNAMENT>a<b></TOURNAMENT><TOURNAMENT>2</TOURNAMENT>"
      "<OPEN=never closed";
  struct {
    const char* tag;
    bool found;
    const char* text;
  } values[] = {
      {"<ACCOUNT_ID=", true, "42"}, {"<CLAN_TAG=", true, ""}, {"<MIN_SAVE_DELAY=", true, "x5"},
      {"<MISSING=", false, ""},     {"<OPEN=", false, ""},
  };
  for (auto& v : values) {
    // Starting from a filled variable shows that a failed read clears it instead of leaving the
    // old value.
    std::string out = "stale";
    EXPECT_EQ(U::GetValueOfTag(reply, v.tag, out), v.found) << v.tag;
    EXPECT_EQ(out, v.text) << v.tag;
  }
  struct {
    const char* tag;
    bool found;
    int value;
  } ints[] = {{"<ACCOUNT_ID=", true, 42},     {"<NEG=", true, -7},      {"<BIG=", false, 0},
              {"<MIN_SAVE_DELAY=", false, 0}, {"<CLAN_TAG=", false, 0}, {"<MISSING=", false, 0}};
  for (auto& v : ints) {
    int out = 99;
    EXPECT_EQ(U::GetIntValueOfTag(reply, v.tag, out), v.found) << v.tag;
    EXPECT_EQ(out, v.value) << v.tag;
  }
  std::string t;
  // The first of the two blocks is taken, and the angle brackets inside it are kept as text.
  EXPECT_TRUE(U::GetValueInsideTag(reply, "TOURNAMENT", t));
  EXPECT_EQ(t, "a<b>");
  EXPECT_FALSE(U::GetValueInsideTag("<X>open", "X", t));
  EXPECT_EQ(t, "");
  EXPECT_FALSE(U::GetValueInsideTag("</X><X>", "X", t));
  EXPECT_EQ(U::DecodeBase64("UGxheWVy").value_or("?"), "Player");
  EXPECT_FALSE(U::DecodeBase64("not base64!"));
}

TEST(CloudUtilsTest, EmailCheck) {
  const std::pair<const char*, bool> cases[] = {
      {"a@b.c", true}, {"@b.c", true},  {"a@b.c.d", true}, {"x y@b.c", true},
      {"a@bc", false}, {"a@b.", false}, {"a@@b.c", false}, {"a@b@c.d", false},
      {"ab.c", false}, {"", false},     {"a@.c", true},    {"a@b..c", true},
  };
  // What decides is exactly one @ and, after it, a dot with more text behind. Nothing is asked of
  // the part before the @, so even an empty one passes.
  for (auto& [mail, ok] : cases) EXPECT_EQ(U::TestValidEmailFormat(mail), ok) << mail;
}

// Base for the tests that need translations or a live CloudSave_Game, which the plain cases above
// do without.
class CloudTextTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterCloudSaveTypes();
    engine::CreateGameObject("CloudSave_Game")->AddComponent<CloudSave_Game>();
  }
};

TEST_F(CloudTextTest, ErrorTagsShowTheirTranslationAndCode) {
  const std::string lost = Trl::Get("tCloudServerCantBeReached");
  // An unknown key comes back as itself, so without this check a missing translation would let
  // rows pass without proving anything.
  ASSERT_NE(lost, "tCloudServerCantBeReached");
  const std::pair<const char*, std::string> cases[] = {
      {"<ERROR=tCloudServerCantBeReached#503>", lost + " 503"},
      {"before <ERROR=tCloudServerCantBeReached> after", lost},
      {"<ERROR=tCloudServerCantBeReached#>", lost},
      {"<ERROR=tCloudServerCantBeReached#a#b>", lost + " a#b"},
      {"<ERROR=tCloudServerCantBeReached", "<ERROR=tCloudServerCantBeReached"},
      {"tCloudServerCantBeReached", lost},
      {"Plain words", "Plain words"},
      {"tNoSuchKeyAnywhere", "tNoSuchKeyAnywhere"},
  };
  // Only the tag's content is shown, not the text around it. The first # divides key from code, so
  // a#b stays whole, and an empty code adds no trailing space. An unclosed tag is shown as it
  // came.
  for (auto& [msg, shown] : cases)
    EXPECT_EQ(CloudSave_Screen::TranslateTextWithErrorParse(msg), shown) << msg;
  std::string key, code;
  EXPECT_FALSE(U::ParseErrorCode("no tag", key, code));
}

TEST_F(CloudTextTest, SaveReplyCheck) {
  CloudSave_Config::md5salt = gwtest::kTestSalt;
  const std::string save = "Cash&5&";
  const std::string good = U::MD5_encryptWithSalt(save);
  std::string upper = good;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct {
    std::string reply;
    bool valid;
    std::string save;
    bool damaged;
  } cases[] = {
      {"<SAVE_DATA>" + save + "</SAVE_DATA><DATA_MD5>" + good + "</DATA_MD5>", true, save, false},
      {"<SAVE_DATA></SAVE_DATA><DATA_MD5>whatever</DATA_MD5>", true, "", false},
      {"<SAVE_DATA></SAVE_DATA>", true, "", false},
      {"<SAVE_DATA>" + save + "</SAVE_DATA><DATA_MD5>" + upper + "</DATA_MD5>", false, "", true},
      {"<SAVE_DATA>" + save + "</SAVE_DATA>", false, "", true},
      {"<SAVE_DATA>" + save + "</SAVE_DATA><DATA_MD5>" + good, false, "", true},
      {"<SAVE_DATA>" + save, false, "", true},
      {"<SAVE_OK>", false, "", false},
  };
  // Valid and damaged are separate answers. An empty save is valid whatever its digest, a save
  // whose end tag or matching digest is missing is damaged, and a reply without save data is
  // neither.
  for (auto& c : cases) {
    std::string out = "stale";
    bool damaged = false;
    EXPECT_EQ(CloudSave_ServerCoroutine_LoadGameSave::ParseSaveFromServer(c.reply, out, &damaged),
              c.valid)
        << c.reply;
    EXPECT_EQ(out, c.save) << c.reply;
    EXPECT_EQ(damaged, c.damaged) << c.reply;
  }
  EXPECT_TRUE(Log::Contains("server save - </SAVE_DATA> missing<SAVE_DATA>Cash&5&"));
  EXPECT_TRUE(Log::Contains("Invalid md5 of loaded save - resetting save"));
}

TEST_F(CloudTextTest, PlayerIdBothWays) {
  using S = CloudSave_UserSession;
  // An id has 28 bits, 268435455 being the largest, and a check nibble makes 32. Seven letters
  // give 26^7, about 8.03 billion combinations, enough for the 4.29 billion of 32 bits.
  for (uint32_t id : {0u, 1u, 9u, 42u, 1001u, 99999999u, 123456789u, 268435455u}) {
    std::string suid = S::GetStringUIDFromAccountID(id);
    ASSERT_EQ(suid.size(), 7u) << id;
    for (char c : suid) EXPECT_TRUE(c >= 'A' && c <= 'Z') << suid;
    // Not one of the ids tried, so a value left unwritten would be noticed.
    uint32_t back = 7;
    EXPECT_TRUE(S::GetAccountIDFromStringUID(suid, back)) << suid;
    EXPECT_EQ(back, id);
    std::string lower = suid;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_TRUE(S::GetAccountIDFromStringUID(lower, back));
    EXPECT_EQ(back, id);
  }
  // The check value is the sum of the decimal digits, brought down by 15 as in the 99 case, with
  // bit 8 flipped: 0 gives 8, 19 gives 10 ^ 8 = 2 and 99 gives 3 ^ 8 = 11.
  EXPECT_EQ(S::GetAccountIDChecksum(0), 8);
  EXPECT_EQ(S::GetAccountIDChecksum(19), (10 ^ 8));  // 9 + 1
  EXPECT_EQ(S::GetAccountIDChecksum(99), (3 ^ 8));   // 9 + 9 = 18 - 15
  Log::ClearCaptured();
  EXPECT_EQ(S::GetAccountIDChecksum(268435456u), 0);
  EXPECT_TRUE(Log::Contains("Account ID too big"));
  // Too big: encoded from the low 28 bits with check nibble 0, which then fails the check.
  uint32_t back = 0;
  // 268435461 leaves 5 in the low 28 bits, whose check would be 5 ^ 8 = 13, not 0.
  EXPECT_FALSE(S::GetAccountIDFromStringUID(S::GetStringUIDFromAccountID(268435456u + 5), back));

  // A wrong letter anywhere is refused (or decodes to another id whose check holds, which
  // the nibble makes rare: none of these).
  std::string suid = S::GetStringUIDFromAccountID(1001);
  int refused = 0;
  for (size_t i = 0; i < suid.size(); ++i) {
    std::string bad = suid;
    bad[i] = bad[i] == 'Z' ? 'A' : static_cast<char>(bad[i] + 1);
    uint32_t id = 0;
    if (!S::GetAccountIDFromStringUID(bad, id) || id != 1001) ++refused;
  }
  EXPECT_EQ(refused, 7);
  // Letters worth more than 32 bits are no ID, even where the wrapped value would pass.
  EXPECT_FALSE(S::GetAccountIDFromStringUID("TLOADTL", back));
  EXPECT_FALSE(S::GetAccountIDFromStringUID("ZZZZZZZ", back));
  // The last one has 7 bytes in UTF-8, so it passes a length check and has to fail on its letters.
  const char* malformed[] = {"", "ABCDEF", "ABCDEFGH", "ABC1EFG", "ABCDÉF"};
  for (const char* m : malformed) EXPECT_FALSE(S::GetAccountIDFromStringUID(m, back)) << m;
}

// Progress texts in the game's own form.
std::string Progress(int cash, std::initializer_list<int> upgrades,
                     std::initializer_list<std::array<int, 3>> missions, int other = 0,
                     const std::string& user = "0", const std::string& uid = "0") {
  // Progress(100, {1, 2}, {{0, 500, 3}}) gives Cash&100&Upg&1&2&End&Mis&0&500&3&End& and then the
  // remaining fields. In a mission triple the second number is the score and the third counts
  // toward the stars.
  std::string s = "Cash&" + std::to_string(cash) + "&Upg&";
  for (int u : upgrades) s += std::to_string(u) + "&";
  s += "End&Mis&";
  for (auto& m : missions)
    s += std::to_string(m[0]) + "&" + std::to_string(m[1]) + "&" + std::to_string(m[2]) + "&";
  s += "End&Shield&0&AnyUnit&0&OtherSaveChanges&" + std::to_string(other) + "&CloudSaveUserId&" +
       user + "&SaveUID&" + uid + "&";
  return s;
}

TEST_F(CloudTextTest, CompareSaveTable) {
  CloudSave_Game g;
  const std::string base = Progress(100, {1, 2}, {{0, 500, 3}});
  struct {
    const char* what;
    std::string a, b;
    // Tells how a stands against b, as the two rows with one empty text show: the empty side is
    // the worse one.
    R result;
  } cases[] = {
      {"identical", base, base, R::Equal},
      {"both empty", "", "", R::Equal},
      {"first empty", "", base, R::Worse},
      {"second empty", base, "", R::Better},
      {"more cash, same upgrades", Progress(200, {1, 2}, {{0, 500, 3}}), base, R::Better},
      {"more cash, fewer upgrades", Progress(900, {1}, {{0, 500, 3}}), base, R::Worse},
      {"less cash, more upgrades", Progress(10, {1, 2, 3}, {{0, 500, 3}}), base, R::Better},
      {"more missions", Progress(100, {1, 2}, {{0, 500, 3}, {1, 10, 1}}), base, R::Better},
      {"higher score, fewer upgrades", Progress(100, {1}, {{0, 900, 3}}), base, R::Conflict},
      {"more other changes", Progress(100, {1, 2}, {{0, 500, 3}}, 4), base, R::Better},
      {"different users", Progress(999, {1, 2, 3}, {{0, 900, 9}}, 0, "7"),
       Progress(100, {1, 2}, {{0, 500, 3}}, 0, "8"), R::Conflict},
      {"one user unknown", Progress(200, {1, 2}, {{0, 500, 3}}, 0, "7"), base, R::Better},
      {"user id not a number", Progress(200, {1, 2}, {{0, 500, 3}}, 0, "x"),
       Progress(100, {1, 2}, {{0, 500, 3}}, 0, "8"), R::Better},
      {"different save ids", Progress(200, {1, 2}, {{0, 500, 3}}, 0, "0", "abc"),
       Progress(100, {1, 2}, {{0, 500, 3}}, 0, "0", "abd"), R::Conflict},
      {"save id 0 never conflicts", Progress(200, {1, 2}, {{0, 500, 3}}, 0, "0", "0"),
       Progress(100, {1, 2}, {{0, 500, 3}}, 0, "0", "abd"), R::Better},
      {"same figures, other ids order", Progress(100, {2, 1}, {{0, 500, 3}}), base, R::Equal},
  };
  // Upgrades outweigh cash, their order doesn't matter, and a higher score against fewer upgrades
  // is a conflict. Differing user ids or save ids conflict when both are known; 0 counts as
  // unknown, and so does a user id that isn't a number.
  for (auto& c : cases) EXPECT_EQ(g.CompareSave(c.a, c.b), c.result) << c.what;

  // Stars against score: more stars and a lower score is a conflict.
  const std::string moreStars = Progress(100, {1, 2}, {{0, 100, 99}});
  const std::string moreScore = Progress(100, {1, 2}, {{0, 900, 0}});
  EXPECT_EQ(g.CompareSave(moreStars, moreScore), R::Conflict);
}

TEST_F(CloudTextTest, PreviewsAndLabels) {
  CloudSave_Game g;
  EXPECT_EQ(g.GetSavePreview(""), "");
  // The lines follow the order of the labels below: cash, 3 upgrades, 2 missions, 0 stars and the
  // score 2500 + 10 = 2510.
  EXPECT_EQ(g.GetSavePreview(Progress(1234567, {1, 2, 3}, {{0, 2500, 0}, {1, 10, 0}})),
            "$1,234,567\n3\n2\n0\n$2,510");
  EXPECT_EQ(g.GetSavePreviewLabels(), "Cash\nUpgrades\nMissions\nStars\nScore");
  EXPECT_EQ(g.TranslateText("tCash"), "Cash");
  EXPECT_EQ(g.TranslateText("Tcash"), "Tcash");
  EXPECT_EQ(g.TranslateText(""), "");
  EXPECT_TRUE(CloudSave_Game::IsCloudEnabled());
}

}  // namespace
