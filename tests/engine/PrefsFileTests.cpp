// The preference file when things go wrong, odd keys and values, and number text edges.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class PrefsFileTest : public gwtest::WorldTest {
 protected:
  std::string File() const { return dataDir + "/" + PlayerPrefs::kFileName; }
  // Runs SQL over a second connection of its own, so a test can change the table without
  // PlayerPrefs knowing.
  void Sql(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};
}  // namespace

TEST_F(PrefsFileTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  PlayerPrefs::Close();
  // The temporary stream closes at the end of this statement, so all 4096 bytes are written before
  // Open reads the file.
  std::ofstream(File(), std::ios::binary) << std::string(4096, '\x5a');  // not SQLite at all
  // Clears what the fixture's own start may have logged, so the message found below comes from
  // this Open.
  Log::ClearCaptured();
  PlayerPrefs::Open();
  EXPECT_TRUE(Log::Contains("PlayerPrefs: " + File() + " is not a readable store; kept as " +
                            File() + ".corrupt, starting empty"));
  EXPECT_TRUE(std::filesystem::exists(File() + ".corrupt"));
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  // Compared as a difference, since flushes made earlier may already be counted.
  int flushes = PlayerPrefs::flushCount();
  PlayerPrefs::SetInt("x", 7);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  RestartStore();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 7);
}

TEST_F(PrefsFileTest, AFailedSaveKeepsThePendingChanges) {
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::Save();
  Sql("DROP TABLE prefs");  // every write now fails
  PlayerPrefs::SetInt("pending", 2);
  // Leaves one write and one removal pending, so the failed save has both kinds of change to keep.
  PlayerPrefs::DeleteKey("kept");
  PlayerPrefs::Save();
  EXPECT_TRUE(Log::Contains("PlayerPrefs:"));
  // The new table holds the old 'kept' row again. It can be gone at the end only if the retry also
  // repeats the removal.
  Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, "
      "sval TEXT);"
      "INSERT INTO prefs VALUES ('kept', 0, 1, NULL, NULL)");
  PlayerPrefs::Save();  // the retry writes both changes
  RestartStore();
  EXPECT_EQ(PlayerPrefs::GetInt("pending"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PrefsFileTest, KeysAndValuesWithNulBytesAndLargeTexts) {
  // The lengths are given because a plain literal would end at its first NUL. Both keys start with
  // "a" and differ only after the NUL, so a store that cut them there would merge them and answer
  // to "a".
  std::string k1("a\0b", 3), k2("a\0c", 3), v("x\0y\0", 4);
  // 3 << 20 is 3,145,728 bytes, or 3 MiB.
  std::string big(3 << 20, 'q');
  PlayerPrefs::SetString(k1, v);
  PlayerPrefs::SetInt(k2, 9);
  PlayerPrefs::SetString("big", big);
  PlayerPrefs::Save();
  RestartStore();
  EXPECT_EQ(PlayerPrefs::GetString(k1), v);
  EXPECT_EQ(PlayerPrefs::GetInt(k2), 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetString("big"), big);
}

// Malformed text gives no value, while well-formed text out of range gives an infinity or zero:
// "1e" has no exponent digits and fails, "1e39" is past the largest float and becomes infinity.
// Space around a number is skipped, space inside it is not.
TEST(NumberEdges, ParseTable) {
  struct F {
    const char* text;
    std::optional<float> value;
  };
  for (const F& c : {F{".5", 0.5f}, F{"5.", 5.0f}, F{"-.5", -0.5f}, F{"1e", std::nullopt},
                     F{"1e+", std::nullopt}, F{"e5", std::nullopt}, F{"\t\r\n 2.5 \v\f", 2.5f},
                     F{"1e39", INFINITY}, F{"-1e39", -INFINITY}, F{"1e-50", 0.0f},
                     F{"- 1", std::nullopt}, F{"1 000", std::nullopt}, F{"", std::nullopt},
                     F{"  ", std::nullopt}, F{"+", std::nullopt}, F{"-", std::nullopt}})
    EXPECT_EQ(Num::ParseFloat(c.text), c.value) << '"' << c.text << '"';
  // -0 compares equal to 0, so the sign has to be tested by itself.
  EXPECT_TRUE(std::signbit(*Num::ParseFloat("-0")));
  EXPECT_EQ(Num::Format(*Num::ParseFloat("-0")), "-0");
  EXPECT_EQ(Num::ParseDouble("1e400"), INFINITY);
  // This is 1e-406, far below the smallest double, so it rounds to zero.
  EXPECT_EQ(Num::ParseDouble("0.000001e-400"), 0.0);
  EXPECT_EQ(Num::ParseDouble(std::string(400, '9')), INFINITY);
  EXPECT_EQ(Num::ParseInt("-0"), 0);
  EXPECT_EQ(Num::ParseInt("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(Num::ParseInt("-2147483648"), -2147483647 - 1);
  EXPECT_FALSE(Num::ParseInt("2147483648"));
  EXPECT_FALSE(Num::ParseInt("-"));
  EXPECT_FALSE(Num::ParseInt("0x1"));
  // Formatting must keep enough digits to read back the same float, from the largest down to the
  // smallest subnormal (1e-45). 16777217 is 2^24 + 1, which a float cannot hold, so the literal is
  // already 16777216.
  for (float f : {-0.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f, -123.456f})
    EXPECT_EQ(Num::ParseFloat(Num::Format(f)), f) << Num::Format(f);
}
